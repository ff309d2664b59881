/*
 * Reads and stores a period's own information and builds the window titles from it.
 * HyvaksyOmatTiedot checks the typed values in order, lets TilirungonEste judge the frame file,
 * writes the row and then moves the globals, the period list and the main window over to it. The
 * application title lives in a static text that PaivitaTehtavaLuettelo fills; until then
 * SovelluksenOtsikko gives the bare program name.
 */
#include "company/omattiedot.h"

#include "common/asetukset.h"
#include "common/globals.h"
#include "common/juurenkansiot.h"
#include "common/kaannos.h"
#include "common/pulma.h"
#include "common/tiedostot.h"
#include "company/perustiedot.h"
#include "company/yritysovi.h"
#include "company/yritystaulukko.h"
#include "platform/db/tietokanta.h"
#include "platform/forms/toiminnot.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/system/kirjoituskohde.h"

#include <QFileInfo>

namespace {
QString& Otsikko()
{
    static QString o;
    return o;
}
}  // namespace

bool OmatTiedotOlemassa(const QString& tietokanta)
{
    bool on = false;
    Suojaa(382, QString(), QStringLiteral("OmatTiedotOlemassa"), [&] {
        auto db = Tietokanta::Avaa(tietokanta, true);
        // The comparison is case-sensitive, so a table returned as "OMATTIEDOT" does not count.
        // After a failure `on` is still false, the same answer as for a missing table.
        on = db->TaulunNimi(QStringLiteral("OmatTiedot")) == QLatin1String("OmatTiedot");
    });
    return on;
}

OmatTiedot LueOmatTiedot(const QString& tietokanta, int* rivit)
{
    OmatTiedot t;
    // Not wrapped in Suojaa, so a failure to open or read reaches the caller as an exception.
    auto db = Tietokanta::Avaa(tietokanta, true);
    // The query sets no order, so with several rows the first is whichever the database gives;
    // `rivit` lets the caller notice that. The values are picked by position below, so the column
    // order must match.
    const auto kaikki = db->Rivit(QStringLiteral("SELECT YrityksenNimi, TilikaudenNimi, Tilirunko, [Rahayksikkö] "
                                                 "FROM OmatTiedot"));
    if (rivit)
        *rivit = static_cast<int>(kaikki.size());
    if (!kaikki.empty()) {
        const QVariantList& r = kaikki.front();
        t.yrityksenNimi = r.value(0).toString();
        t.tilikaudenNimi = r.value(1).toString();
        t.tilirunko = r.value(2).toString();
        t.rahayksikko = r.value(3).toString();
    }
    return t;
}

void PaivitaTehtavaLuettelo(const QString&)
{
    Suojaa(383, QString(), QStringLiteral("PaivitaTehtavaLuettelo"), [&] {
        // The text is fixed at this moment: a company name changed later shows in the title after
        // the next call.
        Otsikko() = KielelleRuu(QStringLiteral("TAMLOR KIRJANPITO")) + QStringLiteral(" - ") + YrNimiRuudulla();
    });
}

QString SovelluksenOtsikko()
{
    return Otsikko().isEmpty() ? KielelleRuu(QStringLiteral("TAMLOR KIRJANPITO")) : Otsikko();
}

QString PaaikkunanOtsikko()
{
    QString o = KielelleRuu(QStringLiteral("TAMLOR KIRJANPITO")) + QStringLiteral(" - ") + YrNimiRuudulla() +
                QStringLiteral(" - ") + gTilikaudenNimi;
    // Period "2001" with currency "mk" ends the caption in " - 2001 (mk)"; without a currency the
    // brackets are left out too.
    if (!gRahayksikko.isEmpty())
        o += QStringLiteral(" (") + gRahayksikko + QLatin1Char(')');
    return o;
}

bool OnkoTyhjaTaiTahdet(const QString& teksti)
{
    const QString t = teksti.trimmed();
    return t.isEmpty() || t == QLatin1String("****");
}

QString TilirungonEste(const QString& runko, const QString& tietokanta)
{
    const QString kielto = QStringLiteral("Tilinpäätösrungoksi kelpaa vain yrityksen omassa kansiossa oleva .wtr-tiedosto "
                                          "tai ohjelman kansion mallirunko, ei ") +
                           runko;
    if (runko.trimmed().isEmpty() || tietokanta.trimmed().isEmpty() || gJuurenPolku.isEmpty()) return kielto;
    QString kohde, kansio, juuri;
    try {
        // The three paths are resolved alike, so that the folder comparisons below hold when links
        // are on the way.
        kohde = KirjoituksenKohde(runko);
        kansio = KirjoituksenKohde(QFileInfo(tietokanta).absolutePath());
        juuri = KirjoituksenKohde(gJuurenPolku);
    } catch (const Virhe&) {
        return kielto;  // links in a loop lead nowhere
    }
    // The ending is taken from the resolved file, so a link named .wtr that leads to another kind
    // of file is refused.
    const QFileInfo tieto(kohde);
    if (tieto.suffix().compare(QLatin1String("wtr"), Qt::CaseInsensitive) != 0) return kielto;
    const QString paikka = tieto.path();
    // With the database in /d/AB, /d/AB/r.wtr passes and /d/AC/r.wtr does not. A database lying in
    // the root itself does not make the root a company folder: there the frame must be a model
    // file.
    const bool omassa = paikka == kansio && kansio != juuri;
    const bool malli = paikka == juuri && OnJuurenMallitiedosto(tieto.fileName());
    if (!omassa && !malli) return kielto;
    return YrityksenTiedostonEste(runko);
}

int HyvaksyOmatTiedot(const QString& tietokanta, const OmatTiedot& tiedot)
{
    if (OnkoTyhjaTaiTahdet(tiedot.yrityksenNimi)) {
        MsgBox(KielelleRuu(QStringLiteral("Anna yritykselle nimi")), vbExclamation);
        return 1;
    }
    if (OnkoTyhjaTaiTahdet(tiedot.tilikaudenNimi)) {
        MsgBox(KielelleRuu(QStringLiteral("Anna tilikaudelle nimi")), vbExclamation);
        return 2;
    }
    // Existence is tested before the place, so a mistyped path gets the message about a missing
    // file.
    if (!fe_OnkoTiedosto(tiedot.tilirunko)) {
        MsgBox(QStringLiteral("Tilinpäätösrunkoa '") + tiedot.tilirunko +
               QStringLiteral("' ei löydy. Määritä tilinpäätösrungon nimi"));
        return 3;
    }
    // A typed path passes the door as a chosen one does, and is not stored
    // when refused.
    if (const QString este = TilirungonEste(tiedot.tilirunko, tietokanta); !este.isEmpty()) {
        MsgBox(KielelleRuu(este), vbExclamation);
        return 3;
    }
    // Stays 5 when an exception ends the block early; the block itself sets 4 or 0.
    int tulos = 5;
    Suojaa(703, QString(), QStringLiteral("cmndOK_Click"), [&] {
        auto db = Tietokanta::Avaa(tietokanta);
        // The count picks the statement. The UPDATE has no WHERE clause and would overwrite
        // several rows alike, so it is run for exactly one row.
        const int rivit = db->Arvo(QStringLiteral("SELECT COUNT(*) FROM OmatTiedot")).toInt();
        if (rivit > 1) {
            MsgBox(KielelleRuu(QStringLiteral("Varoitus: Omia tietoja on enemmän kuin yksi sarja")), vbExclamation);
            tulos = 4;
            return;
        }
        const QVariantList arvot{tiedot.yrityksenNimi, tiedot.tilikaudenNimi, tiedot.tilirunko, tiedot.rahayksikko};
        if (rivit == 1)
            db->Suorita(QStringLiteral("UPDATE OmatTiedot SET YrityksenNimi = ?, TilikaudenNimi = ?, Tilirunko = ?, "
                                       "[Rahayksikkö] = ?"),
                        arvot);
        else
            db->Suorita(QStringLiteral("INSERT INTO OmatTiedot (YrityksenNimi, TilikaudenNimi, Tilirunko, "
                                       "[Rahayksikkö]) VALUES (?, ?, ?, ?)"),
                        arvot);
        // Closed before the globals change, so a failure in closing leaves them as they were.
        db->Sulje();
        // The row is stored: now the program follows it.
        gYrityksenNimi = tiedot.yrityksenNimi;
        gTilikaudenNimi = tiedot.tilikaudenNimi;
        gRahayksikko = tiedot.rahayksikko;
        LisaaYritysTaulukkoon(gYrityksenNimi, gTilikaudenNimi, tietokanta);
        // PaaikkunanOtsikko reads the period and currency from the globals, so they have to be set
        // first.
        SuoritaToiminto(QStringLiteral("AsetaPaaikkunanOtsikko"), PaaikkunanOtsikko());
        tulos = 0;
    });
    return tulos;
}

bool TositteenKuvaKaytossa()
{
    const auto paalla = [](const char* avain) {
        const QString a = LuePerustieto(QStringLiteral("tilikauden"), QString::fromLatin1(avain));
        // Both spellings of a stored true count as on; other texts, such as "1", "true" or an
        // empty one, count as off.
        return a == QLatin1String("-1") || a == QLatin1String("True");
    };
    return paalla("optkuvatosno") || paalla("optkuvaselite2");
}
