/*
 * Hands control to ordano::run, which ends the process itself.
 */
#include "app/startup.h"

int main() { ordano::run(); }
