/*
 * Keeps a pointer to the recording printer the tests install and reads its pages; while the
 * pointer is null, the readers give an empty list and zero.
 */
#include "tulostinapu.h"

#include "platform/printer/tallennin.h"
#include "platform/printer/tulostin.h"

namespace {
Tallennin* tallennin = nullptr;
}

void AsetaTestitallennin()
{
    tallennin = &AsetaTallennin();
}

void PalautaTulostimet()
{
    AsetaTulostin(nullptr);
    tallennin = nullptr;
}

QStringList TallennetutRivit()
{
    QStringList rivit;
    if (tallennin)
        for (const TallennettuSivu& s : tallennin->Sivut())
            rivit << s.Rivit();
    return rivit;
}

int TallennetutSivut()
{
    return tallennin ? int(tallennin->Sivut().size()) : 0;
}
