#pragma once

// The start-up checks against the vendor's update server. With no server set in
// gavelbook.ini (the default) they return at once and make no network call.
namespace update {

void CheckProgramVersion();
void CheckKeywordListVersion();

} // namespace update
