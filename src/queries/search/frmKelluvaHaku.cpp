/*
 * Builds a small floating search window over the open journal and runs its next and previous
 * searches. A click turns the checked columns and the text into one condition, looks for a
 * matching row from the journal's current row, moves the journal there and shows the outcome in
 * the window's own caption. It reaches the journal through the callbacks of PaivakirjaIkkuna(),
 * which may be unset and are tested before each use. The settings part is folded by changing the
 * window's height, and resizeEvent derives from that height which of the two folding buttons
 * shows.
 */
#include "queries/search/frmKelluvaHaku.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/lomakeapu.h"
#include "common/lomaketila.h"
#include "journal/istunto.h"
#include "platform/forms/kontrollit.h"
#include "platform/forms/toiminnot.h"
#include "queries/kyselytoiminnot.h"
#include "queries/search/kelluvahaku.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Built anew at each call, so it follows a change of gTyoKansio. The parts are joined without a
// separator, so the folder has to end with one.
QString tiedosto() { return gTyoKansio + QStringLiteral("kelluvahaku.oma"); }
QString perusOtsikko() { return KielelleRuu(QStringLiteral("Hae päiväkirjasta")); }

void tyhjennaValinnat()
{
    if (PaivakirjaIkkuna().valitseRivit) PaivakirjaIkkuna().valitseRivit({});
}

} // namespace

frmKelluvaHaku::frmKelluvaHaku(QWidget* parent) : Tyoikkuna(parent)
{
    setObjectName(QStringLiteral("frmKelluvaHaku"));
    setWindowTitle(QStringLiteral("Hae päiväkirjasta"));
    AsetaMdiLapsi(false);
    setWindowFlag(Qt::Tool);
    // Hover events are off by default for a widget; event() needs HoverMove to put the caption
    // back.
    setAttribute(Qt::WA_Hover);
    auto* a = new QVBoxLayout(this);
    auto* r = new QHBoxLayout;
    auto* l = LuoKontrolli<QLabel>(this, QStringLiteral("lblHae"));
    l->setText(QStringLiteral("Hae"));
    txtEtsi = LuoKontrolli<QLineEdit>(this, QStringLiteral("txtEtsi"));
    r->addWidget(l);
    r->addWidget(txtEtsi, 1);
    const char* const napit[] = {"Etsi >> &seuraava", "Etsi << &edellinen"};
    for (int i = 0; i < 2; ++i) {
        cmdSeuraava[size_t(i)] = LuoKontrolli<QPushButton>(this, QStringLiteral("cmdSeuraava"), i);
        cmdSeuraava[size_t(i)]->setText(QString::fromUtf8(napit[i]));
        r->addWidget(cmdSeuraava[size_t(i)]);
        // `i` is captured by value, as the loop variable is gone when the click comes.
        connect(cmdSeuraava[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdSeuraava_Click(i); });
    }
    cmdSeuraava[0]->setDefault(true);
    cmdAsetukset = LuoKontrolli<QPushButton>(this, QStringLiteral("cmdAsetukset"));
    cmdAsetukset->setText(QStringLiteral("&Asetukset"));
    r->addWidget(cmdAsetukset);
    a->addLayout(r);
    auto* f = LuoKontrolli<QGroupBox>(this, QStringLiteral("fraKentat"));
    f->setTitle(QStringLiteral("Haetaan kentistä"));
    auto* g = new QGridLayout(f);
    const char* const kentat[] = {"Tositenumero", "Päivämäärä", "Tositelaji", "Kustannuspaikka", "Laskunnumero",
                                  "Selite1",      "Selite2",    "Debet",      "Kredit",          "Summa"};
    // The order of these captions must stay that of HaettavatKentat(): the search picks column i
    // for box i.
    for (int i = 0; i < 10; ++i) {
        chkKentta[size_t(i)] = LuoKontrolli<QCheckBox>(f, QStringLiteral("chkKentta"), i);
        chkKentta[size_t(i)]->setText(QString::fromUtf8(kentat[i]));
        // Two columns of five, filled downwards: box 7 (Debet) lands in row 2 of the second
        // column.
        g->addWidget(chkKentta[size_t(i)], i % 5, i / 5);
    }
    a->addWidget(f);
    const auto valinta = [&](const char* nimi, const char* teksti) {
        auto* c = LuoKontrolli<QCheckBox>(this, QString::fromLatin1(nimi));
        c->setText(QString::fromUtf8(teksti));
        a->addWidget(c);
        return c;
    };
    chkEiTrim = valinta("chkEiTrim", "älä poista hakusanan alussa tai lopussa olevia välilyöntejä ");
    chkKorosta = valinta("chkKorosta", "Korosta löytökohta");
    chkKorostaKaikki = valinta("chkKorostaKaikki", ".. sekä kaikki löytyneet rivit");
    chkPvkAktiivinen = valinta("chkPvkAktiivinen", "pidä päiväkirjaikkuna aktiivisena");
    auto* n = new QHBoxLayout;
    cmdPiilotaAsetukset = LuoKontrolli<QPushButton>(this, QStringLiteral("cmdPiilotaAsetukset"));
    cmdPiilotaAsetukset->setText(QStringLiteral("Piilota &asetukset"));
    cmdTallennaFormi = LuoKontrolli<QPushButton>(this, QStringLiteral("cmdTallennaFormi"));
    cmdTallennaFormi->setText(QStringLiteral("Tallenna valinnat"));
    n->addWidget(cmdTallennaFormi);
    n->addStretch();
    n->addWidget(cmdPiilotaAsetukset);
    a->addLayout(n);
    a->addStretch();
    connect(cmdAsetukset, &QPushButton::clicked, this, &frmKelluvaHaku::cmdAsetukset_Click);
    connect(cmdPiilotaAsetukset, &QPushButton::clicked, this, &frmKelluvaHaku::cmdPiilotaAsetukset_Click);
    connect(cmdTallennaFormi, &QPushButton::clicked, this, &frmKelluvaHaku::cmdTallennaFormi_Click);
    // Clearing a highlight box clears the journal grid's selection.
    for (QCheckBox* c : {chkKorosta, chkKorostaKaikki})
        connect(c, &QCheckBox::toggled, this, [](bool paalla) {
            if (!paalla) tyhjennaValinnat();
        });
    // Selite1 is the default column, set before the saved choices are read so that they can
    // replace it.
    chkKentta[5]->setChecked(true);
    KielelleFormi(this);
    se_DebugOtsikko2(this);
    se_LueFormi(tiedosto(), this);
    resize(width(), TwipeistaPikseleiksi(4000));
}

void frmKelluvaHaku::cmdSeuraava_Click(int index)
{
    Kirjanpitoistunto* istunto = AvoinIstunto();
    if (!istunto || !istunto->PvkAuki()) return;
    QString teksti = txtEtsi->text();
    // Only the ends are trimmed; spaces inside the text stay part of what is searched.
    if (!chkEiTrim->isChecked()) teksti = teksti.trimmed();
    QStringList kentat;
    for (int i = 0; i < 10; ++i)
        if (chkKentta[size_t(i)]->isChecked()) kentat << HaettavatKentat()[i];
    if (kentat.isEmpty()) return;
    // A failing search ends silently; the journal stays where it was.
    try {
        const SqlEhto e = KelluvaEhto(kentat, teksti);
        // -1 stands for no current row when the journal window has set no callback.
        const qint64 nyt = PaivakirjaIkkuna().nykyinenRivi ? PaivakirjaIkkuna().nykyinenRivi() : -1;
        const auto loyto = KelluvaHaku(istunto->db(), istunto->PvkTaulu(), e, nyt, index == 0);
        if (!loyto) {
            setWindowTitle(KielelleRuu(QStringLiteral("Ei löytynyt!")));
        } else {
            SuoritaToiminto(QStringLiteral("SiirryPaivakirjanRiville"), QString::number(*loyto));
            // The caption shows the voucher number, read back by the row's key, since the search
            // returns only that key.
            setWindowTitle(KielelleRuu(QStringLiteral("Löytyi tosno ")) +
                           istunto->db()
                               .Arvo(QStringLiteral("SELECT Tositenumero FROM %1 WHERE %2 = ?")
                                         .arg(Lainaa(istunto->PvkTaulu()), Lainaa(kRivijarjestys)),
                                     {*loyto})
                               .toString());
        }
        // Including `loyto` here keeps the dereference below valid. With no match the selection in
        // the grid is left as it was.
        const bool korosta = loyto && chkKorosta->isChecked();
        // The second box has an effect here only while the first is checked too; the same
        // condition `e` then gives the whole set of rows.
        if (korosta && PaivakirjaIkkuna().valitseRivit)
            PaivakirjaIkkuna().valitseRivit(chkKorostaKaikki->isChecked()
                                                ? KelluvatKaikki(istunto->db(), istunto->PvkTaulu(), e)
                                                : QList<qint64>{*loyto});
        // A highlighted find leaves the focus alone. After a miss `korosta` is false even with its
        // box checked, so the focus returns to the search box unless the journal is to stay
        // active.
        if (!chkPvkAktiivinen->isChecked() && !korosta) {
            activateWindow();
            txtEtsi->setFocus();
        }
    } catch (const std::exception&) {
    }
}

void frmKelluvaHaku::cmdTallennaFormi_Click() { se_TallennaFormi(tiedosto(), this); }
void frmKelluvaHaku::cmdAsetukset_Click() { resize(width(), TwipeistaPikseleiksi(4000)); }
// 1260 is below the 3400 limit in resizeEvent and 4000 above it, so these two resizes also swap
// the buttons.
void frmKelluvaHaku::cmdPiilotaAsetukset_Click() { resize(width(), TwipeistaPikseleiksi(1260)); }

void frmKelluvaHaku::hideEvent(QHideEvent* e)
{
    // Runs at every hide, not just at closing, while the controls still hold their values.
    se_TallennaFormi(tiedosto(), this);
    Tyoikkuna::hideEvent(e);
}

void frmKelluvaHaku::resizeEvent(QResizeEvent* e)
{
    Tyoikkuna::resizeEvent(e);
    // Judged by height alone, so dragging the window's edge swaps the buttons as well; exactly
    // 3400 twips counts as folded.
    const bool pieni = height() <= TwipeistaPikseleiksi(3400);
    cmdAsetukset->setVisible(pieni);
    cmdPiilotaAsetukset->setVisible(!pieni);
}

bool frmKelluvaHaku::event(QEvent* e)
{
    // Moving the mouse over the window puts the caption back.
    if ((e->type() == QEvent::HoverMove || e->type() == QEvent::Enter) && windowTitle() != perusOtsikko())
        setWindowTitle(perusOtsikko());
    // Every event must still reach the base class, which also dispatches to hideEvent and
    // resizeEvent.
    return Tyoikkuna::event(e);
}

void NaytaKelluvaHaku()
{
    auto* w = Lataa<frmKelluvaHaku>();
    w->Show();
    w->activateWindow();
    w->txtEtsi->setFocus();
}
