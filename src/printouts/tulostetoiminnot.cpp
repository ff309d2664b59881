#include "printouts/tulostetoiminnot.h"

#include "platform/forms/toiminnot.h"
#include "printouts/tulostevalikot.h"

void RekisteroiTulosteToiminnot()
{
    const auto aseta = [](const char* nimi, void (*f)()) {
        AsetaToiminto(QString::fromLatin1(nimi), [f](const QString&) { f(); });
    };
    aseta("menuTulostaPaivakirjaRuudulle", menuTulostaPaivakirjaRuudulle);
    aseta("menuTulostaPaivakirjaLeikeTasa", menuTulostaPaivakirjaLeikeTasa);
    aseta("menuTulostaPaivakirjaLeikeTab", menuTulostaPaivakirjaLeikeTab);
    aseta("menuTulostaPaivakirjaLevylleTasa", menuTulostaPaivakirjaLevylleTasa);
    aseta("menuTulostaPaivakirjaLevylleTab", menuTulostaPaivakirjaLevylleTab);
    aseta("menuTulostaPaivakirjaLevylleErotin", menuTulostaPaivakirjaLevylleErotin);
}
