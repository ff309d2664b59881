/*
 * Repairs a damaged database into a new file, trims blanks in journals and the chart, and shows
 * printer and font listings. The repair checks the file first, lets VapaaNimi choose a target and
 * Pelasta fill it, and only reads the original. Both trimming routines are one call to Trimmaa
 * with a flag. Work that can fail runs inside Suojaa, whose result Trimmaa returns as success.
 */
#include "company/tietokantatyokalut.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/pulma.h"
#include "common/tiedostot.h"
#include "common/ulkoisetohjelmat.h"
#include "company/yritysovi.h"
#include "platform/db/tietokanta.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/toiminnot.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/printer/tulostin.h"
#include "platform/system/jarjestelma.h"
#include "platform/system/tekstitiedosto.h"

#include <QFileInfo>
#include <QFontDatabase>

namespace {

const QString kLomake = QStringLiteral("formYritykset");

QString VapaaNimi(const QString& polku)
{
    // If the base is "a_korjattu", the names tried are "a_korjattu.qop", "a_korjattu2.qop",
    // "a_korjattu3.qop" and so on, so an earlier repair is never chosen as the target.
    const QString pohja = fe_eiext(polku) + QStringLiteral("_korjattu");
    QString nimi = pohja + QStringLiteral(".qop");
    for (int i = 2; QFileInfo::exists(nimi); ++i)
        nimi = pohja + QString::number(i) + QStringLiteral(".qop");
    return nimi;
}

// Copies what can be read of every table into a new database.
QStringList Pelasta(const QString& lahde, const QString& kohde)
{
    QStringList menetetyt;
    auto uusi = Tietokanta::Luo(kohde);
    uusi->Liita(QStringLiteral("vanha"), lahde);
    // Tables come first because indexes, views and triggers refer to them. Triggers made after the
    // copying also cannot fire on the copied rows. Entries without SQL text are SQLite's automatic
    // indexes, and names starting with "sqlite_" are reserved; neither can be created by a
    // statement.
    const auto oliot = uusi->Rivit(QStringLiteral("SELECT type, name, sql FROM vanha.sqlite_master "
                                                  "WHERE sql IS NOT NULL AND substr(name, 1, 7) <> 'sqlite_' "
                                                  "ORDER BY CASE type WHEN 'table' THEN 0 ELSE 1 END, rowid"));
    for (const QVariantList& o : oliot) {
        const QString laji = o.value(0).toString();
        const QString nimi = o.value(1).toString();
        // Each object fails alone: its name is noted and the loop goes on to the next. A listed
        // table may still exist in the new file, since creating it and copying its rows are
        // separate statements.
        try {
            uusi->Suorita(o.value(2).toString());
            if (laji == QLatin1String("table"))
                uusi->Suorita(QStringLiteral("INSERT INTO main.%1 SELECT * FROM vanha.%1").arg(Lainaa(nimi)));
        } catch (const Virhe&) {
            menetetyt << nimi;
        }
    }
    uusi->Irrota(QStringLiteral("vanha"));
    uusi->Sulje();
    return menetetyt;
}

bool Trimmaa(const QString& polku, bool tilinumerot, const QString& rutiini)
{
    Tiimalasi tiimalasi;
    return Suojaa(0, kLomake, rutiini, [&] {
        auto db = Tietokanta::Avaa(polku);
        // One transaction covers every journal and the chart, so a failure in a later table also
        // undoes the earlier ones.
        Tapahtuma t(*db);
        for (const QString& taulu : db->Taulut()) {
            if (!taulu.startsWith(QLatin1String("pvk")))
                continue;
            // TRIM of NULL is NULL, so IFNULL first makes a missing account ''. The cost centre
            // statement has no IFNULL and keeps NULL as NULL. " 1910 " becomes "1910" in journals
            // and chart alike, so the two still match.
            if (tilinumerot)
                db->Suorita(QStringLiteral("UPDATE %1 SET Debet = TRIM(IFNULL(Debet, '')), "
                                           "Kredit = TRIM(IFNULL(Kredit, ''))")
                                .arg(Lainaa(taulu)));
            else
                db->Suorita(QStringLiteral("UPDATE %1 SET Kustannuspaikka = TRIM(Kustannuspaikka)").arg(Lainaa(taulu)));
        }
        if (tilinumerot)
            db->Suorita(QStringLiteral("UPDATE [Tilikartta] SET Tilinumero = TRIM(IFNULL(Tilinumero, ''))"));
        t.Vahvista();
    });
}

}  // namespace

QString KorjaaTietokanta(const QString& polku)
{
    QString uusi;
    Tiimalasi tiimalasi;
    Suojaa(0, kLomake, QStringLiteral("mnuTiedostoKorjaa_Click"), [&] {
        TarkistaYrityksenTiedosto(polku);
        QString tulos;
        try {
            auto db = Tietokanta::Avaa(polku, true);
            tulos = db->Eheystarkistus();
        } catch (const Virhe& v) {
            // A file not recognised as a database counts as damaged: the error text stands in for
            // the check result and leads to the rescue. Other errors go on to Suojaa, with no
            // rescue tried.
            if (v.numero != virhe::EiTietokanta)
                throw;
            tulos = v.viesti;
        }
        // SQLite's integrity check answers "ok" for a sound file. This return leaves only the
        // lambda, with uusi still empty.
        if (tulos == QLatin1String("ok"))
            return;
        uusi = VapaaNimi(polku);
        const QStringList menetetyt = Pelasta(polku, uusi);
        QString viesti = QStringLiteral("Tietokannassa '") + polku + QStringLiteral("' on vikoja.\n") +
                         QStringLiteral("Siitä luettavissa olevat tiedot tallennettiin uuteen tiedostoon '") + uusi +
                         QStringLiteral("'.\nAlkuperäinen tiedosto säilyi ennallaan.");
        if (!menetetyt.isEmpty())
            viesti += QStringLiteral("\nEi luettavissa: ") + menetetyt.join(QStringLiteral(", "));
        MsgBox(viesti, vbExclamation);
    });
    return uusi;
}

bool PoistaValitTilinumeroista(const QString& polku)
{
    return Trimmaa(polku, true, QStringLiteral("menuTrimmaaTilinumerot_Click"));
}

bool PoistaValitKustannuspaikasta(const QString& polku)
{
    return Trimmaa(polku, false, QStringLiteral("menuTrimmaaKustannuspaikka_Click"));
}

void AvaaTekstinakymaan(const QString& polku)
{
    se_AvaaMuistioon(polku);
}

void NaytaOletuskirjoittimenFontit()
{
    Suojaa(0, kLomake, QStringLiteral("mnuNaytaFontit_Click"), [&] {
        // Both listings share one Suojaa, so an error in the first also skips the second.
        se_NaytaTekstiTyotiedostona(gJuurenPolku, QStringLiteral("tulostin.tmp"), OletusTulostin());
        se_NaytaTekstiTyotiedostona(gJuurenPolku, QStringLiteral("fontit.tmp"),
                                    QFontDatabase::families().join(QStringLiteral("\r\n")));
    });
}
