#pragma once
// The whole program behind main: the command line, then the batch road or
// the road with windows; answers the exit code. A test may run it in its
// own process.

int OvalisMain(int argc, char** argv);
