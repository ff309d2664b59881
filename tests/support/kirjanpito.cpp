/*
 * Builds a throwaway data root on disk with one company and its period in it, and points the
 * program's path globals there. The base constructor sets the root first, so the derived one can
 * make its paths under it; destruction runs the other way, with the connection closed before the
 * folder goes. Because the globals are shared by the whole program, two of these fixtures must not
 * live at the same time.
 */
#include "kirjanpito.h"

#include "common/globals.h"
#include "company/tilikausitietokanta.h"
#include "platform/db/tietokanta.h"
#include "platform/system/kirjoituskohde.h"

#include <QDir>
#include <gtest/gtest.h>

TestiDatajuuri::TestiDatajuuri()
{
    if (!dir_.isValid()) ADD_FAILURE() << "temporary folder could not be made";
    gJuurenPolku = juuri();
}

TestiDatajuuri::~TestiDatajuuri()
{
    gJuurenPolku.clear();
    // A test that put the door in the writers and the database opens for this
    // data root takes it out.
    AsetaKirjoituksenTarkistus(nullptr);
    AsetaTietokannanTarkistus(nullptr);
}

QString TestiDatajuuri::juuri() const { return dir_.path() + QLatin1Char('/'); }
QString TestiDatajuuri::polku(const QString& nimi) const { return juuri() + nimi; }

TestiKirjanpito::TestiKirjanpito()
{
    QDir().mkpath(polku(QStringLiteral("TESTI")));
    gYritysKansio = polku(QStringLiteral("TESTI"));
    gTyoKansio = gYritysKansio + QLatin1Char('/');
    gTilikausiTietokanta = tietokantaPolku();
    LuoTilikaudenTietokanta(gTilikausiTietokanta);
    if (!QFile::exists(gTilikausiTietokanta)) ADD_FAILURE() << "period database was not created";
}

TestiKirjanpito::~TestiKirjanpito()
{
    db_.reset();
    gYritysKansio.clear();
    gTyoKansio.clear();
    gTilikausiTietokanta.clear();
    gPvkTaulu.clear();
    gKkDebetKentta.clear();
    gKkKreditKentta.clear();
}

QString TestiKirjanpito::yritysKansio() const { return polku(QStringLiteral("TESTI/")); }
QString TestiKirjanpito::tietokantaPolku() const { return polku(QStringLiteral("TESTI/kausi2026.qop")); }

// The reference holds until suljeDb() or the end of the fixture; a call after suljeDb() opens a
// new connection to the same file.
Tietokanta& TestiKirjanpito::db()
{
    if (!db_) db_ = Tietokanta::Avaa(tietokantaPolku());
    return *db_;
}

void TestiKirjanpito::suljeDb() { db_.reset(); }

void TestiKirjanpito::LisaaTili(const QString& numero, const QString& nimi, const QString& alvtunnus)
{
    db().Suorita(QStringLiteral("INSERT INTO Tilikartta (Tilinumero, Tilinnimi, ALVtunnus, Tilinavausdebet, "
                                "Tilinavauskredit) VALUES (?, ?, ?, 0, 0)"),
                 {numero, nimi, alvtunnus});
    // Month columns are found by their name endings, so a table without them is left as inserted.
    // Tilinavausdebet has no underscore before "debet" and is not matched. A column name cannot be
    // bound as a parameter, so it is quoted into the SQL text.
    for (const Kentta& k : db().Kentat(QStringLiteral("Tilikartta"))) {
        if (k.nimi.endsWith(QStringLiteral("_debet")) || k.nimi.endsWith(QStringLiteral("_kredit")))
            db().Suorita(QStringLiteral("UPDATE Tilikartta SET %1 = 0 WHERE Tilinumero = ?").arg(Lainaa(k.nimi)),
                         {numero});
    }
}
