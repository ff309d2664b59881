/*
 * Carries out the chart commands: choosing a source file, checking it, emptying or creating a
 * chart, and passing the copying on to the model chart reader or the database copier. Most
 * commands come in two forms, one for the open period's session and one, ending in 2, for a chart
 * database given by path or connection. Each phase may register a function that closes its source
 * databases, and the import commands call it just before reading. The bodies run inside `Suojaa`,
 * and results are set within them, so a command that stops early returns its starting value.
 */
#include "chart/tilikarttatied.h"

#include "chart/dostilikartta.h"
#include "chart/tilikarttakopio.h"
#include "chart/tkaglobaalit.h"
#include "common/globals.h"
#include "common/kayttajakohtainen.h"
#include "common/kaannos.h"
#include "common/pulma.h"
#include "common/tiedostot.h"
#include "common/tiedostovalinnat.h"
#include "company/yritysovi.h"
#include "journal/aputilikartta.h"
#include "journal/istunto.h"
#include "journal/pvkglobaalit.h"
#include "platform/db/tietokanta.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/tilapaneelit.h"
#include "platform/forms/vuorovaikutus.h"
#include "company/tilikausitietokanta.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <map>

namespace {
std::map<QString, std::function<void()>>& sulkijat()
{
    // A static inside the function is constructed at first use, so a closer can be registered even
    // while other static objects are still being initialised.
    static std::map<QString, std::function<void()>> s;
    return s;
}

void sulje(const QString& vaihe)
{
    auto it = sulkijat().find(vaihe);
    // Both tests are needed: a phase may have no entry, or an entry holding an empty function, and
    // calling an empty `std::function` throws.
    if (it != sulkijat().end() && it->second) it->second();
}

// The start of an open dialog: the wizard's pick (consumed), else `kansio`.
QString dialoginAlku(const QString& kansio)
{
    if (gVelhoTilikarttaTiedosto.isEmpty()) return kansio;
    const QString alku = QStringLiteral("?") + gVelhoTilikarttaTiedosto;
    // The copy in `alku` is made before clearing, so the wizard's pick serves one dialog and the
    // next one starts from its ordinary folder.
    gVelhoTilikarttaTiedosto.clear();
    return alku;
}

QString kanoninen(const QString& polku)
{
    const QFileInfo f(polku);
    const QString c = f.canonicalFilePath();
    // The canonical path resolves symbolic links and ".." parts, so "/a/x/../b.qop" and "/a/b.qop"
    // compare equal. It is empty for a file that does not exist, hence the fallback to the
    // absolute path.
    return c.isEmpty() ? f.absoluteFilePath() : c;
}

// Empties the accounts only; the VAT rates stay. Any transaction and any refresh of the account
// list are up to the caller.
void tyhjenna(Tietokanta& db) { db.Suorita(QStringLiteral("DELETE FROM Tilikartta")); }

bool onTilikartta(const QString& polku)
{
    Yhteys y(polku);
    return y->Taulut().contains(QStringLiteral("Tilikartta"));
}
}  // namespace

void AsetaTkaLahteidenSulkija(const QString& vaihe, std::function<void()> sulkija)
{
    // A new closer replaces the phase's earlier one, and registering an empty function switches it
    // off. Whatever the function captures must live until then.
    sulkijat()[vaihe] = std::move(sulkija);
}

void SuljeTkaTprTietokannat()
{
    Suojaa(218, QString(), QStringLiteral("SuljeTkaTprTietokannat"), [] { sulje(QStringLiteral("tka")); });
}

void SuljeTkaTprTietokannat2()
{
    Suojaa(218, QString(), QStringLiteral("SuljeTkaTprTietokannat2"), [] { sulje(QStringLiteral("tka2")); });
}

bool TilikarttaOlemassa(const QString& polku)
{
    // False means either that the table is missing or that the database could not be examined, so
    // callers cannot tell the two apart from the result.
    bool on = false;
    Suojaa(221, QString(), QStringLiteral("TilikarttaOlemassa"), [&] { on = onTilikartta(polku); });
    return on;
}

bool TilikarttaOlemassa2(const QString& polku)
{
    bool on = false;
    Suojaa(221, QString(), QStringLiteral("TilikarttaOlemassa2"), [&] { on = onTilikartta(polku); });
    return on;
}

void TyhjennaTilikartta(const QString& polku)
{
    Suojaa(226, QString(), QStringLiteral("TyhjennaTilikartta"), [&] {
        MuutaTietokantaa(polku, [](Tietokanta& db, Kirjanpitoistunto* istunto) {
            tyhjenna(db);
            // There is a session only when `polku` is the open period. Its temporary account list
            // would otherwise go on showing the deleted accounts.
            if (istunto) {
                if (aputilikartta::Olemassa(*istunto)) aputilikartta::Luo(*istunto);
                istunto->Ilmoita({Muutos::Tilikartta, QString(), {}});
            }
        });
    });
}

void TyhjennaTilikartta2(const QString& polku)
{
    Suojaa(226, QString(), QStringLiteral("TyhjennaTilikartta2"), [&] {
        // Opens the file directly, without looking for a session or refreshing any list, so it
        // suits chart databases that are not the open period. The single DELETE is atomic by
        // itself.
        auto db = Tietokanta::Avaa(polku);
        tyhjenna(*db);
    });
}

void AloitaUusiTilikartta(Kirjanpitoistunto& istunto)
{
    Suojaa(212, QString(), QStringLiteral("AloitaUusiTilikartta"), [&] {
        // Without this test the DELETE would fail on a database that has no chart table; here the
        // command just does nothing.
        if (!istunto.db().Taulut().contains(QStringLiteral("Tilikartta"))) return;
        IstunnonTapahtuma t(istunto);
        tyhjenna(istunto.db());
        if (aputilikartta::Olemassa(istunto)) aputilikartta::Luo(istunto);
        t.Ilmoita({Muutos::Tilikartta, QString(), {}});
        t.Vahvista();
    });
}

bool LueMallitilikartta(Kirjanpitoistunto& istunto)
{
    bool luettu = false;
    Suojaa(215, QString(), QStringLiteral("LueMallitilikartta"), [&] {
        const QString polku = fe_AvaaTiedosto(dialoginAlku(fe_apppath()), KielelleRuu(QStringLiteral("Lue mallitilikartta")),
                                              KielelleRuu(QStringLiteral("Mallitilikartat")), QStringLiteral("tka"));
        // Cancelling returns before the panel is changed or the source databases are closed, so
        // the window stays as it was.
        if (polku.isEmpty()) return;
        Tiimalasi tiimalasi;
        // The panel's earlier state is saved before the reading message replaces it, and put back
        // after the import whether or not a chart was read.
        const TilapaneelinTila vanha = TilapaneelinTiedot(panlOhje);
        AsetaTilapaneeli(panlOhje, KielelleRuu(QStringLiteral(" Luen mallitilikarttaa")), VbVari(12632256),
                         VbVari(0));
        SuljeTkaTprTietokannat();
        luettu = LueDOSistaWiniin(istunto, polku);
        AsetaTilapaneelinTila(panlOhje, vanha);
    });
    return luettu;
}

bool KopioiWindowsTilikartta(Kirjanpitoistunto& istunto)
{
    bool kopioitu = false;
    Suojaa(229, QString(), QStringLiteral("KopioiWindowsTilikartta"), [&] {
        const QString lahde =
            fe_AvaaTiedosto(dialoginAlku(YritysKansioPolku()), KielelleRuu(QStringLiteral("Kopioi tilikartta tietokannasta")),
                            KielelleRuu(QStringLiteral("Tilikaudet")), QStringLiteral("qop"));
        // The right to the company's file is tested before anything is opened, and a refusal ends
        // the command like a cancelled dialog, with false.
        if (lahde.isEmpty() || !SaakoAvataYrityksenTiedoston(lahde)) return;
        // Source and target are compared by canonical path, since the open period can also be
        // picked through a link or another spelling of its path.
        if (kanoninen(lahde) == kanoninen(istunto.Polku())) {
            if (gAanimerkki) QApplication::beep();
            MsgBox(KielelleRuu(QStringLiteral("Valitse kopioinnin lähteeksi ja kohteeksi eri tiedostot")), vbExclamation);
            return;
        }
        // Closed only after every check has passed, so a cancelled, refused or mistaken choice
        // leaves the window's sources open.
        SuljeTkaTprTietokannat();
        kopioitu = YmppaaWindowsTilikartta(lahde, istunto);
    });
    return kopioitu;
}

QString IlmoitaFirmaJaTilikausi(const QString& polku)
{
    QString teksti;
    Suojaa(228, QString(), QStringLiteral("IlmoitaFirmaJaTilikausi"), [&] {
        Yhteys y(polku);
        QString yritys, kausi;
        if (y->OnkoTaulu(QStringLiteral("OmatTiedot"))) {
            const auto rivit =
                y->Rivit(QStringLiteral("SELECT YrityksenNimi, TilikaudenNimi FROM OmatTiedot LIMIT 1"));
            if (!rivit.empty()) {
                yritys = rivit.front()[0].toString();
                kausi = rivit.front()[1].toString();
            }
        }
        // Gives for example "Yritys: 2020". A database without `OmatTiedot`, or with no row in it,
        // gives just ": ", while an error before this line gives an empty text.
        teksti = yritys + QStringLiteral(": ") + kausi;
    });
    return teksti;
}

QString TkaEditTietokanta() { return fe_AikaleimaTyontekijakansio() + QStringLiteral("~tkaedit.tmp"); }

// Creates a database with the chart table only. The rates table is a separate step, which
// `AloitaUusiTilikartta2` takes after this one.
void LuoUusiSisainenTilikartta2(const QString& polku)
{
    Suojaa(216, QString(), QStringLiteral("LuoUusiSisainenTilikartta2"), [&] {
        auto db = Tietokanta::Luo(polku);
        tilikausikanta::LuoTilikartta(*db);
        db->Sulje();
    });
}

void AloitaUusiTilikartta2(const QString& polku)
{
    Suojaa(212, QString(), QStringLiteral("AloitaUusiTilikartta2"), [&] {
        // The old file is removed first so that the new chart starts from nothing. If it cannot be
        // removed, the throw stops the command before either table is created. There is no copy of
        // the old file, so the caller must be finished with it and have no connection open to it.
        if (QFile::exists(polku) && !QFile::remove(polku))
            throw Virhe(virhe::TiedostoKaytossa, QStringLiteral("Tiedostoa ei voi poistaa: ") + polku);
        LuoUusiSisainenTilikartta2(polku);
        LuoALVkantojenTaulu(polku);
    });
}

QString LueMallitilikartta2(Tietokanta& db)
{
    QString luettu;
    Suojaa(215, QString(), QStringLiteral("LueMallitilikartta2"), [&] {
        const QString polku = fe_AvaaTiedosto(fe_apppath(), KielelleRuu(QStringLiteral("Lue mallitilikartta")),
                                              KielelleRuu(QStringLiteral("Mallitilikartat")), QStringLiteral("tka"));
        if (polku.isEmpty()) return;
        Tiimalasi tiimalasi;
        SuljeTkaTprTietokannat2();
        // The path is returned only when the import succeeded; cancelling, an unsuccessful read
        // and an error all give an empty text. Callers can therefore use the result both as the
        // success flag and as the name of the chart read.
        if (LueDOSistaWiniin2(db, polku)) luettu = polku;
    });
    return luettu;
}

bool KopioiWindowsTilikartta2(Tietokanta& db)
{
    bool kopioitu = false;
    Suojaa(229, QString(), QStringLiteral("KopioiWindowsTilikartta2"), [&] {
        // Unlike the session form, this dialog starts from the company folder and leaves a waiting
        // wizard pick unused.
        const QString lahde = fe_AvaaTiedosto(YritysKansioPolku(), KielelleRuu(QStringLiteral("Kopioi tilikartta tietokannasta")),
                                              KielelleRuu(QStringLiteral("Tilikaudet")), QStringLiteral("qop"));
        if (lahde.isEmpty() || !SaakoAvataYrityksenTiedoston(lahde)) return;
        // The target is an open connection here, so its own path is what the chosen file is
        // compared with.
        if (kanoninen(lahde) == kanoninen(db.Polku())) {
            MsgBox(KielelleRuu(QStringLiteral("Valitse kopioinnin lähteeksi ja kohteeksi eri tiedostot")), vbExclamation);
            return;
        }
        SuljeTkaTprTietokannat2();
        kopioitu = YmppaaWindowsTilikartta22(lahde, db);
    });
    return kopioitu;
}
