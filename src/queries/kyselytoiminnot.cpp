/*
 * Runs the search commands of the journal window and registers them under the names by which menus
 * call them. A menu command asks for the conditions in a dialog, and NaytaHaku turns them into a
 * plan, a result file and a found-rows window. A search of the open journal is finished before its
 * window is shown, while the wider ones are handed to the window to run. The account search has
 * its own dialog and path but ends in the same kind of window. What is needed of the journal grid
 * comes through one shared set of callbacks, which registration fills in.
 */
#include "queries/kyselytoiminnot.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/pulma.h"
#include "journal/istunto.h"
#include "ledger/formEtsiTilinTapahtumat.h"
#include "platform/db/tietokanta.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/ikkunat.h"
#include "platform/forms/toiminnot.h"
#include "queries/project/formPoiminta.h"
#include "queries/search/dkerot.h"
#include "queries/sql/frmSQLtilasto.h"
#include "queries/sql/sqlkysely.h"
#include "queries/search/formEtsiPaivakirjasta.h"
#include "queries/search/formLoyto.h"
#include "queries/search/frmKelluvaHaku.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// Made on first use, so it is there whatever the order of start-up. Until it is filled the
// callbacks are empty, and a caller has to test them before calling.
PaivakirjaIkkunanTila& tila()
{
    static PaivakirjaIkkunanTila t;
    return t;
}

// The result ends up both in gLoytoLahde and in the description given to the window, so the two
// agree.
QString lahdeNimi(Hakualue alue)
{
    switch (alue) {
    case Hakualue::AvoinPaivakirja: return QStringLiteral("etsi");
    case Hakualue::KokoTilikausi: return QStringLiteral("koko tilikaudesta");
    case Hakualue::KaikkiTilikaudet: return QStringLiteral("kaikista tilikausista");
    }
    return {};
}

LoydonKuvaus kuvaus(Kirjanpitoistunto& istunto, const QString& lahde, const QString& kentta, const QString& teksti)
{
    return {lahde, gYrityksenNimi, istunto.Polku(), istunto.PvkTaulu(), kentta, teksti};
}

// The dialog's first column and text as they stand in it.
std::pair<QString, QString> dialoginEkaEhto()
{
    // The dialog is looked up by name and must still be loaded after it has answered. If it is
    // not, both texts are empty and only the description of the result suffers, not the search.
    if (auto* d = dynamic_cast<formEtsiPaivakirjasta*>(LadattuIkkuna(QStringLiteral("formEtsiPaivakirjasta"))))
        return {d->listKentta->currentText(), d->textEtsittava->text()};
    return {};
}

// No condition from the dialog means no search. The step and the routine go both to the guard here
// and to NaytaHaku, because a search running in the window can fail after this guard has returned.
void etsi(Hakualue alue, const QString& otsikko, long vaihe, const QString& rutiini)
{
    const auto h = KysyHakuehto(otsikko);
    if (!h) return;
    const auto [kentta, teksti] = dialoginEkaEhto();
    Suojaa(vaihe, QString(), rutiini, [&] { NaytaHaku(alue, *h, kentta, teksti, vaihe, rutiini); });
}

} // namespace

void AsetaPaivakirjaIkkunanTila(PaivakirjaIkkunanTila t) { tila() = std::move(t); }
const PaivakirjaIkkunanTila& PaivakirjaIkkuna() { return tila(); }

bool NaytaHaku(Hakualue alue, const Hakuehto& h, const QString& nakyvaKentta, const QString& nakyvaTeksti,
               long vaihe, const QString& rutiini)
{
    Kirjanpitoistunto& istunto = Istunto();
    // The open-journal search reuses an open window (unless a search runs
    // in it); the others start a new one.
    auto* w = dynamic_cast<formLoyto*>(LadattuIkkuna(QStringLiteral("formLoyto")));
    if (w && (alue != Hakualue::AvoinPaivakirja || w->Haussa())) {
        // The pointer is cleared together with the unload, since the later branches take a
        // non-null w as a window to reuse.
        Unload(w);
        w = nullptr;
    }
    // Planned before the reused window lets go of its contents, so a plan that throws leaves the
    // earlier result on show.
    Hakusuunnitelma suunnitelma = SuunnitteleHaku(istunto, alue, h);
    if (w) w->Vapauta();
    // Owned here until it is moved into the window. If something throws before that, the owner
    // goes out of scope with this function.
    OmaValiaikainen tiedosto = UusiHakutiedosto();
    gLoytoLahde = lahdeNimi(alue);
    const LoydonKuvaus k = kuvaus(istunto, gLoytoLahde, nakyvaKentta, nakyvaTeksti);
    if (alue == Hakualue::AvoinPaivakirja) {
        // One journal: at once.
        AjaHaku(suunnitelma, tiedosto.Polku());
        if (!w) w = new formLoyto;
        w->NaytaTulos(std::move(tiedosto), k);
        w->Show();
        w->activateWindow();
        w->gridLoyto->setFocus();
        return true;
    }
    // Journals of the period or of every period: the window shows the
    // search as it goes and its rows when it is done.
    w = new formLoyto;
    // The plan and the file are moved away and must not be used after this call. The step and the
    // routine go along for the window's own error report.
    w->AloitaHaku(std::move(suunnitelma), std::move(tiedosto), k, vaihe, rutiini);
    w->Show();
    w->activateWindow();
    return true;
}

bool NaytaTilinHaku(const QString& tili, const TilinHakualue& alue)
{
    Kirjanpitoistunto& istunto = Istunto();
    // An old result window is closed before the search, so this path starts with a new window each
    // time.
    Unload(QStringLiteral("formLoyto"));
    OmaValiaikainen tiedosto = UusiHakutiedosto();
    HaeTilinRivit(istunto, tili, alue, tiedosto.Polku());
    gLoytoLahde = QStringLiteral("tilin tapahtumat");
    TilinHakusummat s;
    {
        // The inner block closes this connection before the file is handed to the window.
        auto db = Tietokanta::Avaa(tiedosto.Polku());
        s = LaskeTilinHakusummat(*db, tili);
    }
    auto* w = new formLoyto;
    // The same addition, made from the sums of the account, is given to both of the window's last
    // two arguments.
    const QString lisa = TilinHaunOtsikkolisa(s);
    w->NaytaTulos(std::move(tiedosto), kuvaus(istunto, gLoytoLahde, KielellePap(QStringLiteral("Tili")), tili), lisa,
                  lisa);
    w->Show();
    w->activateWindow();
    return true;
}

void menuMuokkaaEtsi_Click()
{
    etsi(Hakualue::AvoinPaivakirja, QStringLiteral("Etsi päiväkirjasta"), 1301, QStringLiteral("menuMuokkaaEtsi_Click"));
}

void mnuEtsiKokoTilikaudesta_Click()
{
    etsi(Hakualue::KokoTilikausi, QStringLiteral("Etsi koko tilikaudesta"), 1301,
         QStringLiteral("mnuEtsiKokoTilikaudesta_Click"));
}

// Differs from the two commands above in its step number, 7302 against 1301; those two are told
// apart by the routine name alone.
void mnuEtsiKaikistaTilikausista_Click()
{
    etsi(Hakualue::KaikkiTilikaudet, QStringLiteral("Etsi kaikista tilikausista"), 7302,
         QStringLiteral("mnuEtsiKaikistaTilikausista_Click"));
}

void menuEtsiTilinTapahtumat_Click()
{
    Suojaa(1301, QString(), QStringLiteral("menuEtsiTilinTapahtumat"), [] {
        Kirjanpitoistunto& istunto = Istunto();
        if (!istunto.PvkAuki()) return;
        // The dialog answers through this global. It is emptied first, so that an account left
        // from an earlier search is not taken for an answer when the dialog is closed without one.
        gHakuehto.clear();
        auto* d = new formEtsiTilinTapahtumat(istunto.PvkTaulu());
        // The default account: the credit side in the credit column, else the debit side.
        const qint64 rivi = tila().nykyinenRivi ? tila().nykyinenRivi() : -1;
        // An unset callback counts as -1, as does a grid without a current row. The account field
        // is then left as the dialog made it.
        const int sarake = tila().nykyinenSarake ? tila().nykyinenSarake() : -1;
        if (rivi >= 0)
            d->textTilinumero->setText(
                istunto.db()
                    .Arvo(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                              .arg(sarake == 8 ? QStringLiteral("Kredit") : QStringLiteral("Debet"),
                                   Lainaa(istunto.PvkTaulu()), Lainaa(kRivijarjestys)),
                          {rivi})
                    .toString());
        d->setWindowTitle(KielelleRuu(QStringLiteral("Etsi tilin tapahtumat koko tilikaudesta")));
        // Modal: the lines below run only when the dialog has been answered or closed.
        d->Show(vbModal);
        const QString tili = gHakuehto;
        // The options are copied while the dialog still exists; after the Unload below its
        // controls must not be touched.
        TilinHakualue alue;
        alue.kokoTilikausi = d->optKokoTilikaudesta->isChecked();
        alue.tamaPaivakirja = d->optTastaPaivakirjasta->isChecked();
        alue.edellinenPaivakirja = d->optEdellisestaPaivakirjasta->isChecked();
        alue.viimeTilikausi = d->optViimeTilikaudesta->isChecked();
        alue.viimeTilikausiPolku = d->textViimeTilikausi->text();
        alue.kaikkiTilikaudet = d->optKaikistaTilikausista->isChecked();
        Unload(d);
        if (tili.isEmpty()) return;
        NaytaTilinHaku(tili, alue);
    });
}

// The callbacks are stored before the commands are registered, so no command can be called by name
// without them. The names are plain strings that have to match the callers letter by letter.
void RekisteroiKyselyt(PaivakirjaIkkunanTila t)
{
    AsetaPaivakirjaIkkunanTila(std::move(t));
    AsetaToiminto(QStringLiteral("menuMuokkaaEtsi_Click"), [](const QString&) { menuMuokkaaEtsi_Click(); });
    AsetaToiminto(QStringLiteral("mnuEtsiKokoTilikaudesta_Click"),
                  [](const QString&) { mnuEtsiKokoTilikaudesta_Click(); });
    AsetaToiminto(QStringLiteral("mnuEtsiKaikistaTilikausista_Click"),
                  [](const QString&) { mnuEtsiKaikistaTilikausista_Click(); });
    AsetaToiminto(QStringLiteral("menuEtsiTilinTapahtumat_Click"),
                  [](const QString&) { menuEtsiTilinTapahtumat_Click(); });
    AsetaToiminto(QStringLiteral("EtsiDKerottavat"), [](const QString&) { EtsiDKerottavat(); });
    AsetaToiminto(QStringLiteral("EtsiDKerottavatKokoTilikaudesta"),
                  [](const QString&) { EtsiDKerottavatKokoTilikaudesta(); });
    AsetaToiminto(QStringLiteral("frmKelluvaHaku"), [](const QString&) { NaytaKelluvaHaku(); });
    // The query window: for defining queries, or with a number to run that query at once.
    const Toiminto sql = [](const QString& n) {
        auto* w = new frmSQLtilasto(gTilikausiTietokanta);
        // toInt gives 0 for an empty or non-numeric argument, so "12" runs query 12 at once and ""
        // just opens the window.
        if (n.toInt() > 0) w->AjaNumerolla(n.toInt());
        w->Show(vbModal);
        // The window may have unloaded itself while it was modal. It is therefore looked for by
        // name before the pointer is used again.
        if (IsLoaded(QStringLiteral("frmSQLtilasto"))) Unload(w);
    };
    // Three names lead to the same action, so a change to it reaches all of them.
    AsetaToiminto(QStringLiteral("frmSQLtilasto"), sql);
    AsetaToiminto(QStringLiteral("mnuSQLkyselytilasto"), sql);
    AsetaToiminto(QStringLiteral("mnuSQLkysely"), sql);
    AsetaToiminto(QStringLiteral("AlustaSQLkysely1"), [](const QString&) { AlustaSQLkysely1(); });
    AsetaToiminto(QStringLiteral("formPoiminta"), [](const QString&) {
        auto* w = new formPoiminta;
        w->Show(vbModal);
        if (IsLoaded(QStringLiteral("formPoiminta"))) Unload(w);
    });
}
