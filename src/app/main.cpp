// The program starts here and hands over to the start-up routine.
#include "platform/system/muisti.h"
#include "shell/kaynnistys.h"

int main(int argc, char** argv)
{
    AsetaMuistinvaraus();
    return Main(argc, argv);
}
