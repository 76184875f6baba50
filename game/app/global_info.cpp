/*
 * Hands out one shared cell-stage description, built on the first call.
 */
#include "game/app/global_info.h"

const Stage::StageInfo& GlobalInfo::stage() {
    static const Stage::Cell::StageInfo cell;
    return cell;
}
