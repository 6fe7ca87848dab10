// The program's entry point and its one application object.
#include "sample/Tabulon.h"

CTabulonApp theApp;

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int showCommand)
{
    return RunApp(instance, commandLine, showCommand);
}
