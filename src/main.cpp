/*
 * Entry point; run() ends the process itself, so main never returns.
 */
#include "lib/startup.h"

int main() { ordano::run(); }
