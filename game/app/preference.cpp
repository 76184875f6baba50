#include "game/app/preference.h"

#include "game/app/storage.h"

bool Preference::Music() { return Storage::Get(BoolCell::Music, true); }
void Preference::SetMusic(bool value) { Storage::Set(BoolCell::Music, value); }
bool Preference::Sound() { return Storage::Get(BoolCell::Sound, true); }
void Preference::SetSound(bool value) { Storage::Set(BoolCell::Sound, value); }
std::uint8_t Preference::Cell::Control() { return Storage::Get(ByteCell::CellControl); }
void Preference::Cell::SetControl(std::uint8_t value) { Storage::Set(ByteCell::CellControl, value); }
