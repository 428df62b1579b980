/*
 * Passes the process arguments to OvalisMain and returns its exit code.
 */
#include "app/main/OvalisMain.h"

int main(int argc, char** argv) { return OvalisMain(argc, argv); }
