#pragma once
// The program entry, kept out of main() so tests can start the whole program through it.
int AppMain(int argc, char** argv);
