// The journal grid's cell handlers: a typed cell passes the cell rules
// (solusaannot.h) before the grid takes it into the row.
#include "entry/formKirjaus.h"
#include "statements/kustprekisteri.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/pulma.h"
#include "common/asetukset.h"
#include "common/luvut.h"
#include "common/yleisval.h"
#include "vat/alvglobaalit.h"
#include "entry/kirjausglobaalit.h"
#include "entry/kirjausliput.h"
#include "entry/solusaannot.h"
#include "journal/istunto.h"
#include "journal/pvkglobaalit.h"
#include "journal/pvkrivi.h"
#include "output/frmLeikeDesi.h"
#include "platform/db/tietokanta.h"
#include "platform/db/tietue.h"
#include "platform/db/virhe.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/tilapaneelit.h"
#include "platform/forms/vuorovaikutus.h"

#include <QApplication>
#include <QDate>

namespace {
// Vets what the user typed into a journal cell and puts the final text back into the cell, or
// refuses it by setting peru. gridPaivakirja_BeforeColUpdate is the centre: it completes and
// checks the text, resolves a copy from the row above, interprets amounts and looks up accounts,
// in that order, since each step works on the text the previous one left. The helpers before it
// ask the user about doubtful dates and unknown cost centres, and a false from them means refusal.
// HoidaOkTili and HoidaVirheTili share the error panel, so a new check has to clear the message an
// earlier one left there.
std::optional<QDate> pvm(const QString& t)
{
    // The four-digit year is tried first; the two-digit form is the fallback, and text that fits
    // neither gives nullopt.
    for (const char* muoto : {"d.M.yyyy", "d.M.yy"}) {
        QDate d = QDate::fromString(t, QString::fromLatin1(muoto));
        if (d.isValid()) {
            // A two-digit year is read into the 1900s, so years before 1930 move up a century:
            // "5.3.24" is read as 1924 and becomes 2024, while "5.3.45" stays 1945. A year typed
            // in full is moved too, 1925 to 2025.
            if (d.year() < 1930) d = d.addYears(100);
            return d;
        }
    }
    return std::nullopt;
}

// Cancel to a date question switches that check off for good: the options
// window stores it, so it stays off after a restart.
void pvmTarkistusPois(const QString& valintaruutu)
{
    KytkePvmTarkistusPois(valintaruutu);
    MsgBox(KielelleRuu(QStringLiteral("Saat pvm tarkistuksen päälle yritysluettelon valinnalla 'määritä / "
                                      "Leikepöydän desimaalierotin , tositteen pvm tarkistus ...'")));
}

// False: the cell is refused.
bool tarkistaPvm(const QString& teksti)
{
    // Two independent checks, each with its own setting. With both on, an unreadable date is asked
    // about twice unless the first answer is No, because Yes or Cancel there only lets the text
    // through to the distance check.
    const auto d = pvm(teksti);
    // The second button, No, is the default, so a bare Enter refuses the date.
    const int tyyli = vbYesNoCancel + vbCritical + vbDefaultButton2;
    if (!d && PvmMuotoTarkistetaan()) {
        const int v = MsgBox(KielelleRuu(QStringLiteral("Tunnistamaton päivämäärä. Hyväksytäänkö silti?")) +
                                 QStringLiteral("\r\n") +
                                 KielelleRuu(QStringLiteral("Peruuta = hyväksytään, ei kysytä enää")),
                             tyyli);
        if (v == vbNo) return false;
        if (v == vbCancel) pvmTarkistusPois(QStringLiteral("chkTarkPvm"));
    }
    if (PvmEtaisyysTarkistetaan()) {
        // Starts as Yes so that a readable date within the limits passes without a question.
        int v = vbYes;
        if (d && !PvmEtaisyysRajoissa(*d, QDate::currentDate()))
            v = MsgBox(KielelleRuu(QStringLiteral("Päiväys on yli 3 kk tästä päivästä. Hyväksytäänkö silti")) +
                           QStringLiteral("\r\n") +
                           KielelleRuu(QStringLiteral("Peruuta = hyväksytään, ei ei tarkisteta enää tositteen pvm:n "
                                                      "etäisyyttä tästä päivästä enää")),
                       tyyli);
        else if (!d)
            v = MsgBox(KielelleRuu(QStringLiteral("Tunnistamaton päivämäärä. Hyväksytäänkö silti?")) +
                           QStringLiteral("\r\n") +
                           KielelleRuu(QStringLiteral("Peruuta = hyväksytään, ei tarkisteta enää tositteen pvm:n "
                                                      "etäisyyttä tästä päivästä")),
                       tyyli);
        if (v == vbNo) return false;
        if (v == vbCancel) pvmTarkistusPois(QStringLiteral("chkPvmEta"));
    }
    return true;
}

// The cost-centre rule: false when the cell is refused.
bool tarkistaKustannuspaikka(Kirjanpitoistunto&, const QString& teksti)
{
    // An empty cell needs no cost centre, and a lone "." or "," is a copy mark that
    // gridPaivakirja_BeforeColUpdate resolves only after this check.
    if (teksti.isEmpty() || teksti == QLatin1String(".") || teksti == QLatin1String(",")) return true;
    if (!KustpPakkoPaalla()) return true;
    // Looked up and created cleaned, as the row stores it.
    const QString tunnus = PuhdistaKustannuspaikka(teksti);
    if (KustpOnRekisterissa(tunnus)) return true;
    if (MsgBox(KielelleRuu(QStringLiteral("Kustannuspaikkaa '")) + tunnus +
                   KielelleRuu(QStringLiteral("' ei ole perustettu. Perustetaanko se?")),
               vbYesNo + vbDefaultButton2, KielelleRuu(QStringLiteral("Kustannuspaikkojen perustamispakko on voimassa"))) !=
        vbYes)
        return false;
    // Reached only after an explicit Yes; the cost centre has to be in the register before the
    // cell is accepted.
    LisaaKustp(tunnus);
    return true;
}

QString tekstina(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }
}  // namespace

void HoidaOkTili()
{
    AsetaTilapaneeli(panlVirhe, QString(), VbVari(12632256), VbVari(0));
}

void HoidaVirheTili()
{
    AsetaTilapaneeli(panlVirhe, KielelleRuu(QStringLiteral(" Tiliä ei olemassa!!!")), VbVari(255),
                     VbVari(16777215));
    // The panel text is shown in either case; gAanimerkki governs only the beeps.
    if (gAanimerkki)
        for (int i = 0; i < 5; ++i) QApplication::beep();
}

void formKirjaus::kytkeSolut()
{
    connect(gridPaivakirja, &DataGrid::BeforeColEdit, this, &formKirjaus::gridPaivakirja_BeforeColEdit);
    connect(gridPaivakirja, &DataGrid::BeforeColUpdate, this, &formKirjaus::gridPaivakirja_BeforeColUpdate);
    connect(gridPaivakirja, &DataGrid::Validate, this, &formKirjaus::gridPaivakirja_Validate);
}

void formKirjaus::gridPaivakirja_BeforeColEdit(int, int, int& peru)
{
    // The flag is held while this handler runs; gridPaivakirja_RowColChange stops before the
    // voucher difference and the follow-up refresh while it is up.
    Nosto kesken(gPvkKasittelyKesken);
    if (gridPaivakirja->SelLength() > 0) gPvkCtrlV = -1;
    // Setting peru keeps the cell from going into editing. gPvkMerkki30 is cleared here and so
    // stops one edit, whereas gPvkVaihtoCtrlJ goes on blocking until it is reset elsewhere.
    if (gPvkVaihtoCtrlJ || gPvkMerkki30) {
        peru = 1;
        gPvkMerkki30 = 0;
    }
}

void formKirjaus::gridPaivakirja_Validate(int&)
{
    if (gridPaivakirja->EditActive()) gridPaivakirja->SetText(IlmanLoppuTyhjia(gridPaivakirja->Text()));
}

void formKirjaus::gridPaivakirja_BeforeColUpdate(int sarake, const QVariant& vanha, int& peru)
{
    Kirjanpitoistunto* istunto = AvoinIstunto();
    if (!istunto || !dataPaivakirja_) return;
    Suojaa(7403, QStringLiteral("formKirjaus"), QStringLiteral("gridPaivakirja_BeforeColUpdate"), [&] {
        QString teksti = gridPaivakirja->Text().trimmed();
        // The old value helps to complete a partly typed date, and the checks below see the
        // completed text, not the typed one.
        if (sarake == kPaivamaara) teksti = TaydennaPaivamaara(teksti, tekstina(vanha));
        if (sarake == kKustannuspaikka && !tarkistaKustannuspaikka(*istunto, teksti)) {
            peru = 1;
            return;
        }
        // A leading "." or "," means copying from the row above, so there is no date to check yet.
        if (sarake == kPaivamaara && !teksti.isEmpty() && !teksti.startsWith(QLatin1Char('.')) &&
            !teksti.startsWith(QLatin1Char(',')) && !tarkistaPvm(teksti)) {
            // The refused date stays in the cell wholly selected: what the
            // user types next replaces it instead of joining its end.
            gridPaivakirja->SetSelStart(0);
            gridPaivakirja->SetSelLength(int(gridPaivakirja->Text().size()));
            peru = 1;
            return;
        }
        if (sarake == kTositelaji) gVanhaTositelaji = tekstina(vanha);
        // Clears an account error left by an earlier cell; the account check further down can
        // raise it again.
        HoidaOkTili();
        const QString numeroviesti = KielelleRuu(QStringLiteral("Tositenumerossa saa olla vain numeroita 0..9"));
        if (sarake == kTositenumero && !TositenumeroKelpaa(teksti)) {
            MsgBox(numeroviesti);
            peru = 1;
            return;
        }
        Nosto kesken(gPvkKasittelyKesken);
        // Reset for each cell, so that a net entry marked by an earlier amount is not carried over
        // to this one. Only the amount branch below sets it.
        gSarakeJalkikasittely = 0;
        const QVariant kirjanmerkki = gridPaivakirja->Bookmark();
        // A row that is not stored yet has no bookmark; -1 stands for it in the copy and amount
        // steps.
        const qint64 avain = kirjanmerkki.isNull() ? -1 : kirjanmerkki.toLongLong();
        bool hylatty = false;
        if (!teksti.isEmpty() && (teksti[0] == QLatin1Char('.') || teksti[0] == QLatin1Char(',') ||
                                  teksti[0] == QLatin1Char('+'))) {
            // Without a result the typed text stands. A copied value goes on through the steps
            // below like a typed one, so a copied account is still looked up.
            const auto kopio = KopioYlhaalta(sarake, teksti, YlemmanRivinKentta(*istunto, avain, sarake), &hylatty);
            if (hylatty) {
                MsgBox(numeroviesti);
                peru = 1;
                return;
            }
            if (kopio) teksti = *kopio;
        }
        if (sarake == kSumma) {
            SummaSolu solu;
            solu.debet = gridPaivakirja->Columns(kDebet).Text();
            solu.kredit = gridPaivakirja->Columns(kKredit).Text();
            solu.tositenumero = gridPaivakirja->Columns(kTositenumero).Text();
            solu.avain = avain;
            // The old amount comes from the stored row, not from the cell being edited, and counts
            // as 0 for a new row.
            solu.vanhaSumma = avain < 0 ? 0 : gridPaivakirja->Columns(kSumma).CellValue(kirjanmerkki).toDouble();
            const auto tulos = TulkitseSumma(*istunto, teksti, solu);
            if (tulos.teksti) teksti = *tulos.teksti;
            if (tulos.nettoMerkinta) gSarakeJalkikasittely = -1;
            if (tulos.dkNollattu)
                AsetaTilapaneeli(panlEdistys,
                                 KielelleRuu(QStringLiteral("DK-ero = ")) + RahaTekstiRyhmiteltyna(0),
                                 VbVari(12632256), VbVari(0));
        }
        if (sarake == kKustannuspaikka) teksti = PuhdistaKustannuspaikka(teksti);
        if (sarake == kDebet || sarake == kKredit) {
            const TilisolunTulos t = TarkistaTilisolu(*istunto, teksti);
            // Loytyi and Hyvaksy both replace the text with the account returned, and Hyvaksy may
            // also fill the kSelite1 column of the same row. Hylkaa refuses without touching the
            // error panel, while EiTilia shows the error there.
            switch (t.tila) {
            case TiliTila::Loytyi:
                HoidaOkTili();
                teksti = t.tili;
                break;
            case TiliTila::Hyvaksy:
                teksti = t.tili;
                if (t.selite1) gridPaivakirja->Columns(kSelite1).SetValue(*t.selite1);
                break;
            case TiliTila::Hylkaa:
                peru = 1;
                return;
            case TiliTila::EiTilia:
                HoidaVirheTili();
                peru = 1;
                return;
            }
        }
        // The refusals above return before this line, so a refused cell keeps what the user typed
        // and only an accepted text is written back.
        gridPaivakirja->SetText(teksti);
    });
}
