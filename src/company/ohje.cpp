/*
 * Serves the help menu: context help is an F1 key stroke, while the three other calls share one
 * helper that checks the help file and hands it to the desktop, differing just in step number and
 * routine name. The remaining routines are fixed answers, or pass straight on to the record.
 */
#include "company/ohje.h"

#include "common/globals.h"
#include "common/pulma.h"
#include "common/ulkoisetohjelmat.h"
#include "platform/db/tietue.h"
#include "platform/db/virhe.h"
#include "platform/forms/nappainlahetys.h"

#include <QFileInfo>

namespace {

void avaaOhje(long vaihe, const QString& rutiini)
{
    Suojaa(vaihe, QString(), rutiini, [] {
        // A folder standing at the path counts as missing too.
        if (gOhjeTiedosto.isEmpty() || !QFileInfo(gOhjeTiedosto).isFile())
            throw Virhe(virhe::TiedostoaEiLoydy, QStringLiteral("Ohjetiedostoa ei löydy: ") + gOhjeTiedosto);
        // A help file the desktop cannot open has been named to the user.
        fe_AvaaOletusohjelmalla(gOhjeTiedosto);
    });
}

}  // namespace

void OhjeAihe()
{
    Suojaa(331, QString(), QStringLiteral("OhjeAihe"), [] { LahetaNappainjono(QStringLiteral("{F1}")); });
}

void OhjeEtsi(QWidget*)
{
    avaaOhje(332, QStringLiteral("OhjeEtsi"));
}

void OhjeOhje(QWidget*)
{
    avaaOhje(333, QStringLiteral("OhjeOhje"));
}

void OhjeSisallys(QWidget*)
{
    avaaOhje(334, QStringLiteral("OhjeSisallys"));
}

void AsetaDatakontrollitAccess(QWidget*) {}

QString HaePerustieto(const QString&)
{
    return QString();
}

void AlustaMuuOhjelma() {}

QString RsKentanNimi(const Tietue& rs, int indeksi)
{
    return rs.KentanNimi(indeksi);
}
