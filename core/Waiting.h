#pragma once
// Waiting while the windows stay alive, and ending the program from anywhere.

// Waits `seconds` while window events go on being handled; returns at once for 0 or less, and
// as soon as the program is ending.
void Pause(float seconds);

// Ends the program at once and cleanly, from anywhere, even inside a race: stops the sound and
// leaves every event loop.
void EndProgram();
