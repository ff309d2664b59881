/*
 * Carries the opening-balance and account-check commands from the menus to the routines that do
 * the work. The four imports share one path: choose a file, ask for the folding rules when only
 * balance-sheet accounts are taken, read the whole source into memory, post it to the open session
 * and show the warnings. The writers and the account check likewise ask first and then work under
 * an hourglass. The command bodies run inside Suojaa with a phase number and routine name, and the
 * modal dialogs answer through globals and settings files rather than through return values.
 */
#include "company/yritysovi.h"
#include "journal/tilinavaustoiminnot.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/lomaketila.h"
#include "common/luvut.h"
#include "common/pulma.h"
#include "common/ulkoisetohjelmat.h"
#include "journal/formTavaTilit.h"
#include "journal/frmTilitarkistus.h"
#include "journal/istunto.h"
#include "journal/pvkglobaalit.h"
#include "platform/db/virhe.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/tilapaneelit.h"
#include "platform/forms/toiminnot.h"
#include "platform/forms/vuorovaikutus.h"

#include <QApplication>
#include <QFileInfo>
#include <QColor>
#include <optional>

namespace {

void Piippaa()
{
    if (gAanimerkki) QApplication::beep();
}

// The source file of an import; "" when none was chosen or it was refused.
QString ValitseLahde(bool kausi)
{
    const QString polku = UI().AvaaTiedosto(
        KielelleRuu(kausi ? QStringLiteral("Anna edellinen tilikausi, josta luen tilinavauksen")
                          : QStringLiteral("Lue tilinavaus DOS-tiedostosta")),
        gYritysKansio,
        KielelleRuu(kausi ? QStringLiteral("Tilikaudet (*.qop)|*.qop||")
                          : QStringLiteral("DOS-saldotiedostot (*.sld)|*.sld||")));
    if (polku.isEmpty()) return {};
    // A name typed by hand can bypass the dialog's filter, so the extension is compared again.
    // Upper-casing lets "v1.qop" and "V1.QOP" both pass, and a name shorter than four characters
    // is refused.
    if (polku.right(4).toUpper() != (kausi ? QLatin1String(".QOP") : QLatin1String(".SLD"))) {
        Piippaa();
        MsgBox(KielelleRuu(kausi ? QStringLiteral("Avaan vain '.qop'-tarkenteisia tilikausia")
                                 : QStringLiteral("Avaan vain '.sld'-tarkenteisia DOS-saldotiedostoja")),
               vbExclamation);
        return {};
    }
    // A refusal gives the same empty string as a cancelled dialog, so the caller has one case to
    // handle.
    if (!SaakoAvataYrityksenTiedoston(polku)) return {};
    return polku;
}

// The rules dialog; nullopt after Peruuta.
std::optional<Tavasaannot> KysySaannot(bool dos)
{
    formTavaTilit d;
    d.setWindowTitle(KielelleRuu(dos ? QStringLiteral("Tilinavaus DOS-saldotiedostosta")
                                     : QStringLiteral("Tilinavaus edellisestä tilikaudesta")));
    d.AsetaTapa(dos);
    // Cleared before the dialog opens, so an acceptance left from an earlier run is not taken for
    // this one. Only -1 counts as accepted; closing the window in another way leaves the import
    // undone.
    gTavaTilitHyvaksytty = 0;
    d.Show(vbModal);
    if (gTavaTilitHyvaksytty != -1) return std::nullopt;
    // The rules are read from "tavatili.oma" and not from the dialog object, so the import depends
    // on the dialog having stored its fields there.
    return LueTavasaannot(TavatiliTiedosto());
}

// Panels back to empty and the pointer restored on every way out.
struct Edistyminen {
    // As a member it is built before the constructor body and destroyed after the destructor body,
    // so the hourglass covers the filling and the clearing of the panels.
    Tiimalasi tiimalasi;
    explicit Edistyminen(const QString& teksti)
    {
        AsetaTilapaneeli(panlOhje, KielelleRuu(teksti), QColor(192, 192, 192), QColor(0, 0, 0));
        AsetaTilapaneelinTaytto(panlEdistys, 1, 0);
    }
    ~Edistyminen()
    {
        AsetaTilapaneelinTaytto(panlEdistys, 0, 0);
        AsetaTilapaneeli(panlEdistys, QString());
        AsetaTilapaneeli(panlOhje, QString());
    }
    void operator()(int tehty, int kaikki)
    {
        // Whole per cent, rounded down: 1 of 3 gives 33. A total of 0 counts as finished (100)
        // instead of dividing by zero.
        const int p = kaikki > 0 ? tehty * 100 / kaikki : 100;
        AsetaTilapaneelinTaytto(panlEdistys, 1, p);
        AsetaTilapaneeli(panlEdistys, QStringLiteral("%1 %").arg(p), {}, QColor(255, 255, 255));
        se_Edistyminen(QString());
    }
};

// The shared body of the four imports. A plain return inside the lambda ends the command before
// anything has been posted, since KirjaaTilinavaus is called only when the file, the rules and the
// source are all at hand.
void Tuo(long vaihe, const char* rutiini, Tilinavaustapa tapa)
{
    const bool kausi = tapa == Tilinavaustapa::KaudenKaikki || tapa == Tilinavaustapa::KaudenTase;
    Suojaa(vaihe, QString(), QString::fromUtf8(rutiini), [&] {
        const QString polku = ValitseLahde(kausi);
        if (polku.isEmpty()) return;
        Tavasaannot saannot;
        if (tapa == Tilinavaustapa::KaudenTase || tapa == Tilinavaustapa::DosTase) {
            auto s = KysySaannot(tapa == Tilinavaustapa::DosTase);
            if (!s) return;
            saannot = *s;
        }
        // Indexed by the numeric value of `tapa`, so the order must follow the enum
        // Tilinavaustapa: DosKaikki is 2 and picks the third text. A mode added to the enum needs
        // its text at the same place.
        static const char* tekstit[] = {" Luen tilinavauksen edellisestä tilikaudesta (kaikki tilit)",
                                        " Luen tilinavauksen edellisestä tilikaudesta",
                                        " Luen tilinavauksen DOS-tiedostosta (kaikki tilit)",
                                        " Luen tilinavauksen DOS-tiedostosta"};
        std::vector<Tilisaldo> lahde;
        // Created only after the dialogs, so the hourglass does not show while the user is
        // choosing. It lives to the end of the lambda, and an exception clears the panels as well.
        Edistyminen edistys(QString::fromUtf8(tekstit[static_cast<int>(tapa)]));
        try {
            lahde = kausi ? KaudenLoppusaldot(polku) : LueSaldotiedosto(polku);
        } catch (const Virhe& v) {
            // Only a balance-file error is explained here, with the assurance that nothing was
            // changed. A failure in a period database leaves the lambda and is left to Suojaa.
            if (kausi) throw;
            MsgBox(v.viesti + QStringLiteral("\n") + KielelleRuu(QStringLiteral("Tilinavausta ei muutettu.")),
                   vbExclamation);
            return;
        }
        // The progress object is passed through a lambda holding a reference, because
        // std::function keeps a copy of what it is given and the destructor of a copied
        // Edistyminen would clear the panels.
        const QStringList varoitukset =
            KirjaaTilinavaus(Istunto(), lahde, tapa, saannot, [&](int a, int b) { edistys(a, b); });
        for (const QString& v : varoitukset) {
            Piippaa();
            MsgBox(v, vbExclamation);
        }
    });
}

}  // namespace

// The folder is joined without a separator, so gTyoKansio has to end in one.
QString TavatiliTiedosto() { return gTyoKansio + QStringLiteral("tavatili.oma"); }
QString TilitarkistusAsetukset() { return gTyoKansio + QStringLiteral("tilitark.oma"); }

Tavasaannot LueTavasaannot(const QString& polku)
{
    Tavasaannot s;
    // The initial values of the struct serve as the fallback, so 1000 and 2999 stand when the file
    // gives no limits. The other fields have no fallback.
    s.taseTilista = LomakkeenArvo(polku, QStringLiteral("textTaseTilista"), s.taseTilista);
    s.taseTiliin = LomakkeenArvo(polku, QStringLiteral("textTaseTiliin"), s.taseTiliin);
    s.tulosTili = LomakkeenArvo(polku, QStringLiteral("textTulosTili"));
    // The keys carry the index, from "textYksityisTililta(0)" to "textYksityisTililta(5)". Entries
    // with the same index form one rule, from account and to account, so both arrays must be
    // filled in step.
    for (int i = 0; i < 6; ++i) {
        s.tililta[i] = LomakkeenArvo(polku, QStringLiteral("textYksityisTililta(%1)").arg(i));
        s.tilille[i] = LomakkeenArvo(polku, QStringLiteral("textYksityisTilille(%1)").arg(i));
    }
    return s;
}

Tarkistusasetukset LueTarkistusasetukset(const QString& polku)
{
    // A missing, unreadable or negative count becomes 0: "abc" and "-2" both give 0. The serial
    // arithmetic of the account check therefore gets no negative counts from here.
    auto luku = [&](const char* avain) {
        bool ok = false;
        const int n = LomakkeenArvo(polku, QString::fromUtf8(avain)).trimmed().toInt(&ok);
        return ok && n > 0 ? n : 0;
    };
    Tarkistusasetukset a;
    a.kassatili = LomakkeenArvo(polku, QStringLiteral("txtKassatili")).trimmed();
    a.epTili = LomakkeenArvo(polku, QStringLiteral("txtEpTili")).trimmed();
    a.sotuTili = LomakkeenArvo(polku, QStringLiteral("txtSotuTili")).trimmed();
    a.alvTili = LomakkeenArvo(polku, QStringLiteral("txtALVtili")).trimmed();
    a.tavaPvkoita = luku("txtTavaPvkoita");
    a.tpPvkoita = luku("txtTpPvkoita");
    a.edellinenKausi = LomakkeenArvo(polku, QStringLiteral("textViimeTilikausi")).trimmed();
    a.edTpPvkoita = luku("txtEdVTpKpl");
    return a;
}

void LueTilinavausWinKaikki() { Tuo(102, "LueTilinavausWinKaikki", Tilinavaustapa::KaudenKaikki); }
void LueTilinavausWinTase() { Tuo(103, "LueTilinavausWinTase", Tilinavaustapa::KaudenTase); }
void LueTilinavausDosKaikki() { Tuo(100, "LueTilinavausDosKaikki", Tilinavaustapa::DosKaikki); }
void LueTilinavausDosTase() { Tuo(101, "LueTilinavausDosTase", Tilinavaustapa::DosTase); }

void TilinavausDOSsaldoiksi()
{
    Suojaa(303, QString(), QStringLiteral("TilinavausDOSsaldoiksi"), [&] {
        const QString polku = UI().TallennaTiedosto(KielelleRuu(QStringLiteral("Tallenna tilinavaus DOS-saldotiedostoksi")),
                                                    gTyoKansio, KielelleRuu(QStringLiteral("DOS-saldotiedostot (*.sld)|*.sld||")));
        if (polku.isEmpty() || !SaakoAvataYrityksenTiedoston(polku)) return;
        Tiimalasi t;
        // With no accounts in the chart the command ends before the file is written.
        if (Istunto().db().Arvo(QStringLiteral("SELECT COUNT(*) FROM Tilikartta")).toInt() == 0) return;
        KirjoitaSaldotiedosto(polku, TilinavausSaldot(Istunto().db()), true);
    });
}

// `polku` is assigned as soon as the user has chosen, before the permission check and the writing.
// The caller therefore gets the name back even when saving fails, and a later call with the same
// string skips the dialog.
void TallennaDOSsaldoiksi(const QString& ikkuna, QString& polku)
{
    Q_UNUSED(ikkuna);  // every panel reads the same open chart
    Suojaa(303, QString(), QStringLiteral("TallennaDOSsaldoiksi"), [&] {
        if (polku.isEmpty()) {
            polku = UI().TallennaTiedosto(KielelleRuu(QStringLiteral("Tallenna loppusaldot DOS-saldotiedostoksi")),
                                          gTyoKansio, KielelleRuu(QStringLiteral("DOS-saldotiedostot (*.sld)|*.sld||")));
            if (polku.isEmpty()) return;
        }
        if (!SaakoAvataYrityksenTiedoston(polku)) return;
        Tiimalasi t;
        std::vector<Tilisaldo> saldot;
        // The balances are collected before the file is written, so a chart without the month's
        // column leaves an existing file as it was.
        try {
            saldot = LoppusaldotKuuhun(Istunto().db(), gKkDebetKentta);
        } catch (const Virhe& v) {
            MsgBox(v.viesti + QStringLiteral("\n") + KielelleRuu(QStringLiteral("Saldotiedostoa ei tallennettu.")),
                   vbExclamation);
            return;
        }
        KirjoitaSaldotiedosto(polku, saldot, false);
    });
}

void TarkistaTilit(const QString& argumentti)
{
    Suojaa(5027, QStringLiteral("Tilitarkistus"), QStringLiteral("TarkistaTilit"), [&] {
        if (argumentti.isEmpty()) {
            frmTilitarkistus d;
            // Cleared first for the same reason as in KysySaannot: a cancel from an earlier dialog
            // must not end this run.
            gPeruttu = 0;
            d.Show(vbModal);
            if (gPeruttu) return;
        }
        const Tarkistusasetukset a = LueTarkistusasetukset(TilitarkistusAsetukset());
        OmaValiaikainen tyo = TilitarkistusTiedosto(gTyoKansio);
        // Copied now because `tyo` is moved to the viewer below, while the message after it still
        // needs the path.
        const QString tiedosto = tyo.Polku();
        QStringList varoitukset;
        {
            // The inner block ends the hourglass before the viewer and the message box appear.
            Tiimalasi t;
            varoitukset = KirjoitaTilitarkistus(Istunto().db(), a, tiedosto);
        }
        if (varoitukset.isEmpty()) return;
        se_NaytaTyotiedostoMuistiossa(std::move(tyo));
        MsgBox(KielelleRuu(QStringLiteral("Tilien tarkistamisessa pulmia, ks. Muistiossa näkyvä ")) + tiedosto);
    });
}

void RekisteroiTilinavauksenToiminnot()
{
    AsetaToiminto(QStringLiteral("LueTilinavausWinKaikki"), [](const QString&) { LueTilinavausWinKaikki(); });
    AsetaToiminto(QStringLiteral("LueTilinavausWinTase"), [](const QString&) { LueTilinavausWinTase(); });
    AsetaToiminto(QStringLiteral("LueTilinavausDosKaikki"), [](const QString&) { LueTilinavausDosKaikki(); });
    AsetaToiminto(QStringLiteral("LueTilinavausDosTase"), [](const QString&) { LueTilinavausDosTase(); });
    AsetaToiminto(QStringLiteral("TilinavausDOSsaldoiksi"), [](const QString&) { TilinavausDOSsaldoiksi(); });
    AsetaToiminto(QStringLiteral("TallennaDOSsaldoiksi"), [](const QString& ikkuna) {
        // A fresh empty string on each call, so the menu command asks for the file every time.
        QString polku;
        TallennaDOSsaldoiksi(ikkuna, polku);
    });
    AsetaToiminto(QStringLiteral("TarkistaTilit"), [](const QString& a) { TarkistaTilit(a); });
}
