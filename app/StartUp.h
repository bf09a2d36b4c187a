#pragma once
// Start-up of the program: shared state, application object, first window.

/// Runs the program until it ends; returns its exit code.
int RunProgram(int argc, char** argv);
