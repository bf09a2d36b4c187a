#pragma once
// Start-up and end of the program: shared state, application object, first
// window, event loop, exit sequence.

/// Runs the program until it ends; returns its exit code.
int RunProgram(int argc, char** argv);

/// Opens the first window. Needs the shared state and the application object.
void StartProgram();

/// The exit sequence after the event loop: the picture caches are released
/// first (a window still there keeps showing its pictures until it goes),
/// then every window still there, shown or hidden, is destroyed with its
/// contents.
void EndProgram();
