// Keeps the sound libraries under SDL off the terminal: SDL's own log lines go to the game's
// log and ALSA's error printer is silenced, so a machine without a sound card starts quietly.
#pragma once

namespace pl {

// Safe to call more than once; call before SDL opens its audio subsystem.
void quietAudioLibraries();

} // namespace pl
