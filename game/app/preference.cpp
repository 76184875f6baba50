/*
 * Reads and writes the player's settings straight through Storage, keeping no copy here, so a
 * getter and its setter must name the same cell. Music and sound fall back to on, the server texts
 * to empty.
 */
#include "game/app/preference.h"

#include "game/app/storage.h"

bool Preference::Music() { return Storage::Get(BoolCell::Music, true); }
void Preference::SetMusic(bool value) { Storage::Set(BoolCell::Music, value); }
bool Preference::Sound() { return Storage::Get(BoolCell::Sound, true); }
void Preference::SetSound(bool value) { Storage::Set(BoolCell::Sound, value); }
// Unlike the other getters it passes no fallback, which leaves the unset value to Storage.
std::uint8_t Preference::Cell::Control() { return Storage::Get(ByteCell::CellControl); }
void Preference::Cell::SetControl(std::uint8_t value) { Storage::Set(ByteCell::CellControl, value); }
std::string Preference::Server::Url() { return Storage::Get(StringCell::ServerUrl, ""); }
void Preference::Server::SetUrl(std::string_view value) { Storage::Set(StringCell::ServerUrl, value); }
std::string Preference::Server::CaFile() { return Storage::Get(StringCell::ServerCaFile, ""); }
void Preference::Server::SetCaFile(std::string_view value) { Storage::Set(StringCell::ServerCaFile, value); }
