/*
 * Collects accounts, months and options for a listing of account rows and sends it to paper, the
 * clipboard or the screen. The constructor builds the controls, restores the saved form and then
 * replaces parts of it: the months come from the database, the accounts and title from files
 * chosen by taseErittely_. OK saves the fields, has the selection checked and runs one output.
 * Balances are updated before the output if the listing reads the open month's columns, otherwise
 * after it. A rejected selection or a cancelled printer choice leaves the window open.
 */
#include "ledger/formTapJakso.h"

#include "common/asetukset.h"
#include "common/globals.h"
#include "common/kaannos.h"
#include "common/lomakeapu.h"
#include "common/lomaketila.h"
#include "common/pulma.h"
#include "common/ulkoisetohjelmat.h"
#include "journal/istunto.h"
#include "journal/saldopaivitys.h"
#include "ledger/paakirjatoiminnot.h"
#include "ledger/tapjaksopaperi.h"
#include "ledger/vuodenpk.h"
#include "output/kohteet.h"
#include "platform/forms/kontrollit.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/system/tekstitiedosto.h"
#include "platform/system/tyotiedostot.h"
#include "printouts/pvksarakkeet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
QString Tiedosto(const char* nimi) { return YritysKansioPolku() + QString::fromLatin1(nimi); }

// A label that answers a click.
class NapsautettavaNimio : public QLabel {
public:
    using QLabel::QLabel;
    std::function<void()> napsautus;

protected:
    // Neither the button nor the position is tested; without a handler the label stays an ordinary
    // one.
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        QLabel::mouseReleaseEvent(e);
        if (napsautus) napsautus();
    }
};
} // namespace

formTapJakso::formTapJakso(Kirjanpitoistunto& istunto, bool taseErittely, QWidget* parent)
    : Lomake(parent), istunto_(istunto), taseErittely_(taseErittely)
{
    setObjectName(QStringLiteral("formTapJakso"));
    setWindowTitle(QStringLiteral("Tilin tapahtumat valitulta jaksolta"));
    auto* a = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    auto* nimio = LuoKontrolli<NapsautettavaNimio>(this, QStringLiteral("lablTilinumerot"));
    nimio->napsautus = [this] { lablTilinumerot_Click(); };
    lablTilinumerot = nimio;
    lablTilinumerot->setText(QStringLiteral("Tilinumerot"));
    textTilinumerot = LuoKontrolli<QLineEdit>(this, QStringLiteral("textTilinumerot"));
    lablVinkki = LuoKontrolli<QLabel>(this, QStringLiteral("lablVinkki"));
    lablVinkki->setText(QStringLiteral("(esim. 1700-1730,2000,2300-2399,2462)"));
    // Empty until an account panel opens the window with its account.
    lblTilinumero = LuoKontrolli<QLabel>(this, QStringLiteral("lblTilinumero"));
    auto* otsikko = LuoKontrolli<QLabel>(this, QStringLiteral("Label1"));
    otsikko->setText(QStringLiteral("Otsikko"));
    textOtsikko = LuoKontrolli<QLineEdit>(this, QStringLiteral("textOtsikko"));
    auto* kuusta = LuoKontrolli<QLabel>(this, QStringLiteral("lablKuusta"));
    kuusta->setText(QStringLiteral("Kuusta"));
    auto* kuuhun = LuoKontrolli<QLabel>(this, QStringLiteral("lablKuuhun"));
    kuuhun->setText(QStringLiteral("Kuuhun"));
    listKuusta = LuoKontrolli<QComboBox>(this, QStringLiteral("listKuusta"));
    listKuuhun = LuoKontrolli<QComboBox>(this, QStringLiteral("listKuuhun"));
    auto* alatunniste = LuoKontrolli<QLabel>(this, QStringLiteral("lablAlatunniste"));
    alatunniste->setText(QStringLiteral("Alatunnisteen korkeus (cm)"));
    lstAlatunnisteenKorkeus = LuoKontrolli<QComboBox>(this, QStringLiteral("lstAlatunnisteenKorkeus"));
    g->addWidget(lablTilinumerot, 0, 0);
    g->addWidget(textTilinumerot, 0, 1);
    g->addWidget(lblTilinumero, 0, 2);
    g->addWidget(lablVinkki, 1, 1);
    g->addWidget(otsikko, 2, 0);
    g->addWidget(textOtsikko, 2, 1);
    g->addWidget(kuusta, 3, 0);
    g->addWidget(listKuusta, 3, 1);
    g->addWidget(kuuhun, 4, 0);
    g->addWidget(listKuuhun, 4, 1);
    g->addWidget(alatunniste, 5, 0);
    g->addWidget(lstAlatunnisteenKorkeus, 5, 1);
    a->addLayout(g);
    const auto valinta = [&](const char* nimi, const QString& teksti) {
        auto* c = LuoKontrolli<QCheckBox>(this, QString::fromLatin1(nimi));
        c->setText(teksti);
        a->addWidget(c);
        return c;
    };
    chkSailytaEdKerranTilinumerot =
        valinta("chkSailytaEdKerranTilinumerot", QStringLiteral("Säilytä nämä tilinumerot seuraavaan kertaan"));
    chkEkakuuVikakuuksi =
        valinta("chkEkakuuVikakuuksi", QStringLiteral("Ehdota oletuksena ensimmäiseksi kuukaudeksi viimeistä"));
    chkEkakuuVikakuuksi->setChecked(true);
    chkKumulatiivinenSaldo = valinta("chkKumulatiivinenSaldo", QStringLiteral("tulosta myös kumulatiivinen saldo"));
    chkSivunvaihtoTilienValissa = valinta("chkSivunvaihtoTilienValissa", QStringLiteral("Vaihda sivua tilin vaihtuessa"));
    chkPelkatSaldotkin = valinta("chkPelkatSaldotkin",
                                 QStringLiteral("tulosta tilin saldo vaikkei tilillä olisi tapahtumia tällä jaksolla"));
    chkNollasaldoiset = valinta("chkNollasaldoiset", QStringLiteral("tulosta myös nollasaldoiset tilit"));
    chkVainEkaOtsikko = valinta("chkVainEkaOtsikko", QStringLiteral("&Otsikot vain 1. sivulle"));
    framTulostetaan = LuoKontrolli<QGroupBox>(this, QStringLiteral("framTulostetaan"));
    framTulostetaan->setTitle(QStringLiteral("Tulostetaan"));
    auto* f = new QVBoxLayout(framTulostetaan);
    const auto optio = [&](const char* nimi, const QString& teksti) {
        auto* o = LuoKontrolli<QRadioButton>(framTulostetaan, QString::fromLatin1(nimi));
        o->setText(teksti);
        f->addWidget(o);
        return o;
    };
    optPaperi = optio("optPaperi", QStringLiteral("P&aperille"));
    optLeikeTab = optio("optLeikeTab", QStringLiteral("L&eikepöydälle (tab)"));
    optRuutu = optio("optRuutu", QStringLiteral(" &Ruudulle"));
    optRuutu->setChecked(true);
    a->addWidget(framTulostetaan);
    a->addLayout(OkPeruutaRivi(this, cmndOK, cmndPeruuta));
    cmndOK->setDefault(true);
    connect(cmndOK, &QPushButton::clicked, this, &formTapJakso::cmndOK_Click);
    connect(cmndPeruuta, &QPushButton::clicked, this, &formTapJakso::cmndPeruuta_Click);
    // Connected to clicked, which Qt sends for the user's clicks but not for setChecked. The
    // loading code below therefore has to set the state that depends on these two boxes itself.
    connect(chkPelkatSaldotkin, &QCheckBox::clicked, this, &formTapJakso::chkPelkatSaldotkin_Click);
    connect(chkEkakuuVikakuuksi, &QCheckBox::clicked, this, &formTapJakso::chkEkakuuVikakuuksi_Click);

    Suojaa(640, QString(), QStringLiteral("Form_Load"), [&] {
        KielelleFormi(this);
        se_DebugOtsikko(this);
        // Comes before the lists are filled and the account and title fields are set, so that
        // whatever it puts in those is replaced. Tick boxes restored here steer the steps that
        // follow.
        se_LueFormi(Tiedosto("tapjak.oma"), this);
        // The months with their real serials, in the order the database lists the journals.
        listKuusta->clear();
        listKuuhun->clear();
        // Each item carries the journal's serial as its data, because position and serial need not
        // agree: if the first journal listed is 03, index 0 holds 3. Valinta() reads the data.
        for (const VuodenPkKuukausi& k : VuodenPkKuukaudet(istunto_.db())) {
            listKuusta->addItem(k.nimi, k.numero);
            listKuuhun->addItem(k.nimi, k.numero);
        }
        if (listKuusta->count() > 0) {
            listKuusta->setCurrentIndex(0);
            listKuuhun->setCurrentIndex(listKuuhun->count() - 1);
        }
        // With twelve months the lists stand at 0 and 11 here; a ticked box moves the first to 11,
        // so only the last month is proposed. An empty list has index -1 and is left alone.
        if (chkEkakuuVikakuuksi->isChecked() && listKuuhun->currentIndex() >= 0)
            listKuusta->setCurrentIndex(listKuuhun->currentIndex());
        lstAlatunnisteenKorkeus->clear();
        lstAlatunnisteenKorkeus->addItems({QStringLiteral("0"), QStringLiteral("1.5"), QStringLiteral("2"),
                                           QStringLiteral("2.5"), QStringLiteral("3")});
        lstAlatunnisteenKorkeus->setCurrentIndex(3);
        textTilinumerot->setText(fe_LueEkaRivi(Tiedosto(taseErittely_ ? "taseerit.oma" : "tapjakso.oma")).trimmed());
        QString o = fe_LueEkaRivi(Tiedosto(taseErittely_ ? "taserots.oma" : "tapjaots.oma")).trimmed();
        textOtsikko->setText(o.isEmpty() ? QStringLiteral("Tilin tapahtumat") : o);
        // Overrides the tick restored from the saved form, so it has to stand after se_LueFormi()
        // and before the line that enables chkNollasaldoiset by it.
        if (taseErittely_) {
            chkPelkatSaldotkin->setChecked(true);
            setWindowTitle(KielelleRuu(QStringLiteral("Tase-erittelyt")));
        }
        chkNollasaldoiset->setEnabled(chkPelkatSaldotkin->isChecked());
    });
}

// The label gets the panel's account in either case, the field only when the old numbers are not
// to be kept. With 1700-1730 kept and 1910 given, the field stays; a click on lablTilinumerot then
// copies 1910 into it.
void formTapJakso::AsetaPaneelinTili(const QString& tili)
{
    lblTilinumero->setText(tili);
    if (!chkSailytaEdKerranTilinumerot->isChecked())
        textTilinumerot->setText(tili);
}

// With no month selected currentData() is empty and toInt() gives 0, so the serials reach the
// check as 0. chkNollasaldoiset is read by its tick even while it is disabled.
TapJaksoValinta formTapJakso::Valinta() const
{
    TapJaksoValinta v;
    v.tilinumerot = textTilinumerot->text().trimmed();
    v.ensimmainen = listKuusta->currentData().toInt();
    v.viimeinen = listKuuhun->currentData().toInt();
    v.pelkatSaldotkin = chkPelkatSaldotkin->isChecked();
    v.nollasaldoiset = chkNollasaldoiset->isChecked();
    return v;
}

void formTapJakso::chkPelkatSaldotkin_Click() { chkNollasaldoiset->setEnabled(chkPelkatSaldotkin->isChecked()); }

// Uses the last month chosen at the moment of the click: with that at index 4 the range becomes 4
// to 4 when ticked, 0 to 4 when unticked. A later change of the last month does not move the
// first.
void formTapJakso::chkEkakuuVikakuuksi_Click()
{
    if (listKuuhun->currentIndex() < 0)
        return;
    listKuusta->setCurrentIndex(chkEkakuuVikakuuksi->isChecked() ? listKuuhun->currentIndex() : 0);
}

void formTapJakso::lablTilinumerot_Click()
{
    if (!lblTilinumero->text().isEmpty())
        textTilinumerot->setText(lblTilinumero->text());
}

void formTapJakso::cmndPeruuta_Click()
{
    taseErittely_ = false;
    Peru();
}

void formTapJakso::cmndOK_Click()
{
    Suojaa(639, QString(), QStringLiteral("cmndOK_Click"), [&] {
        // Trimming comes first so that the saved form and the selection hold the same text. Saving
        // comes before the check, so a rejected selection is remembered as well.
        se_TrimmaaTekstikentat(this);
        se_TallennaFormi(Tiedosto("tapjak.oma"), this);
        se_KirjoitaTiedosto(Tiedosto(taseErittely_ ? "taseerit.oma" : "tapjakso.oma"), textTilinumerot->text().trimmed());
        se_KirjoitaTiedosto(Tiedosto(taseErittely_ ? "taserots.oma" : "tapjaots.oma"), textOtsikko->text().trimmed());
        taseErittely_ = false;
        const TapJaksoValinta v = Valinta();
        // An empty answer means the selection is accepted. The return below leaves the lambda
        // before Hyvaksy(), so the user can correct the fields.
        const QString virhe = TapJaksonTarkistus(v);
        if (!virhe.isEmpty()) {
            MsgBox(KielelleRuu(virhe), vbExclamation);
            return;
        }
        // A listing that reads the open month's columns needs them updated first, or it could show
        // old balances. A completed listing runs exactly one of the two updates; a cancelled
        // printer choice skips the later one.
        const bool ennen = TapJaksoLukeeAvoimenKuunSarakkeet(istunto_, v.ensimmainen);
        if (ennen) PaivitaTamanKuunSaldot(istunto_, QStringLiteral("tulostetaan"));
        const PvkSarakkeet s = PvkSarakkeetNyt();
        const TapJaksoTeksti x{textOtsikko->text(), listKuusta->currentText(), listKuuhun->currentText(),
                               chkKumulatiivinenSaldo->isChecked()};
        if (optPaperi->isChecked()) {
            TapJaksoPaperi paperi;
            paperi.alatunniste = lstAlatunnisteenKorkeus->currentText().toDouble();
            paperi.vainEkaOtsikko = chkVainEkaOtsikko->isChecked();
            paperi.sivunvaihtoTilienValissa = chkSivunvaihtoTilienValissa->isChecked();
            // A cancelled printer choice leaves the window open.
            if (!TapJaksoPaperille(istunto_.db(), s, v, x, paperi))
                return;
        } else if (optLeikeTab->isChecked()) {
            // Rows are gathered one by one and the result of Lisaa() goes back to the row
            // producer; the clipboard is filled once, after the last row.
            Leikerakentaja leike;
            TapJaksoLeikerivit(istunto_.db(), s, v, x, [&](const QString& r) { return leike.Lisaa(r); });
            leike.Leikepoydalle();
        } else {
            // Takes the path of the database, not the open connection that the other two outputs
            // use.
            TapJaksoRuudulle(istunto_.db().Polku(), s, v, x);
        }
        if (!ennen) PaivitaSaldotListauksenJalkeen(istunto_);
        Hyvaksy();
    });
}
