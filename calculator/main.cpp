// The program's entry: the application, its resources and the start-up windows.

#include "calculator/ProgramStart.h"

int main(int argc, char *argv[])
{
    return StartProgram(argc, argv);
}
