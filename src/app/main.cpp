// The program starts here and hands over to the start-up routine.
#include "shell/kaynnistys.h"

int main(int argc, char** argv)
{
    return Main(argc, argv);
}
