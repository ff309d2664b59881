/*
 * Collects how a DOS journal is to be brought in and hands it over as one DosPvkValinnat plus the
 * flag valiin. The constructor builds the controls, sets defaults, lets the saved form state
 * replace them and then adjusts what depends on the cursor row's voucher number. Small click
 * handlers keep renumbering and a given voucher type from being ticked together. Both accepting
 * buttons end in hyvaksy, which fills the choices, sets the global gRahaMuunnos and saves the
 * form; cancelling saves nothing and puts -1 in kpAlku.
 */
#include "imports/formKPLaskuPaikat.h"

#include "common/globals.h"
#include "payments/subledger/reskontra.h"
#include "common/kaannos.h"
#include "common/lomaketila.h"
#include "common/pulma.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// The constructor reads this file and hyvaksy writes it, so both must take the path from here.
QString lomaketiedosto() { return gTyoKansio + QStringLiteral("dospvkpe.oma"); }

// T needs a constructor taking a text and a parent, in that order. The object name is set at once
// because the form is later handled as a whole by the state and language functions.
template <class T>
T* tee(QWidget* isa, const QString& nimi, const QString& teksti = QString())
{
    auto* w = new T(teksti, isa);
    w->setObjectName(nimi);
    return w;
}

// Empty or non-numeric text gives 0, as toInt does on failure.
int kokonainen(const QLineEdit* t) { return t->text().trimmed().toInt(); }
}  // namespace

formKPLaskuPaikat::formKPLaskuPaikat(const QString& n, QWidget* parent) : Lomake(parent), n_(n.trimmed().toLong())
{
    setObjectName(QStringLiteral("formKPLaskuPaikat"));
    setWindowTitle(QStringLiteral("Poimitaan selitteestä"));
    auto* a = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    lablAlkaen = tee<QLabel>(this, QStringLiteral("lablAlkaen"), QStringLiteral("Alkaen merkistä"));
    lablMontako = tee<QLabel>(this, QStringLiteral("lablMontako"), QStringLiteral("Montako merkkiä"));
    lablKustannuspaikka = tee<QLabel>(this, QStringLiteral("lablKustannuspaikka"), QStringLiteral("Kustannuspaikka"));
    textMerkistaKP = tee<QLineEdit>(this, QStringLiteral("textMerkistaKP"));
    textMerkkiaKP = tee<QLineEdit>(this, QStringLiteral("textMerkkiaKP"));
    lablLaskunnumero = tee<QLabel>(this, QStringLiteral("lablLaskunnumero"), QStringLiteral("Laskunnumero"));
    textMerkistaLasku = tee<QLineEdit>(this, QStringLiteral("textMerkistaLasku"));
    textMerkkiaLasku = tee<QLineEdit>(this, QStringLiteral("textMerkkiaLasku"));
    g->addWidget(lablAlkaen, 0, 1);
    g->addWidget(lablMontako, 0, 2);
    g->addWidget(lablKustannuspaikka, 1, 0);
    g->addWidget(textMerkistaKP, 1, 1);
    g->addWidget(textMerkkiaKP, 1, 2);
    g->addWidget(lablLaskunnumero, 2, 0);
    g->addWidget(textMerkistaLasku, 2, 1);
    g->addWidget(textMerkkiaLasku, 2, 2);
    a->addLayout(g);

    Frame1 = new QGroupBox(QStringLiteral("Mihin kohtaan DOS-päiväkirja tuodaan?"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* f = new QVBoxLayout(Frame1);
    optLoppuun = tee<QRadioButton>(Frame1, QStringLiteral("optLoppuun"), QStringLiteral("päiväkirjan loppuun jatkeeksi"));
    optValiin = tee<QRadioButton>(Frame1, QStringLiteral("optValiin"));
    optValiinEdTosNo = tee<QRadioButton>(Frame1, QStringLiteral("optValiinEdTosNo"));
    f->addWidget(optLoppuun);
    f->addWidget(optValiin);
    f->addWidget(optValiinEdTosNo);
    optLoppuun->setChecked(true);
    a->addWidget(Frame1);

    auto* nro = new QHBoxLayout;
    chkTosnoMuutetaan = tee<QCheckBox>(this, QStringLiteral("chkTosnoMuutetaan"),
                                       QStringLiteral("Muutetaan tuodun aineiston tositenumerointi alkamaan numerosta"));
    txtTosnoAlkaa = tee<QLineEdit>(this, QStringLiteral("txtTosnoAlkaa"));
    nro->addWidget(chkTosnoMuutetaan);
    nro->addWidget(txtTosnoAlkaa);
    a->addLayout(nro);
    auto* laji = new QHBoxLayout;
    chkTositelaji = tee<QCheckBox>(this, QStringLiteral("chkTositelaji"), QStringLiteral("Annetaan tositelajiksi"));
    txtTositelaji = tee<QLineEdit>(this, QStringLiteral("txtTositelaji"));
    Label1 = tee<QLabel>(this, QStringLiteral("Label1"), QStringLiteral("ja ohjelma etsii tositenumeron"));
    laji->addWidget(chkTositelaji);
    laji->addWidget(txtTositelaji);
    laji->addWidget(Label1);
    a->addLayout(laji);

    SSFrame1 = new QGroupBox(this);
    SSFrame1->setObjectName(QStringLiteral("SSFrame1"));
    auto* r = new QVBoxLayout(SSFrame1);
    optSE = tee<QRadioButton>(SSFrame1, QStringLiteral("optSE"), QStringLiteral("Säilytetään ennallaan, ei muunneta"));
    optME = tee<QRadioButton>(SSFrame1, QStringLiteral("optME"), QStringLiteral("Markoista euroihin (jakaen muuntokertoimella)"));
    optEM = tee<QRadioButton>(SSFrame1, QStringLiteral("optEM"), QStringLiteral("Euroista markkoihin (kertoen muuntokertoimella)"));
    r->addWidget(optSE);
    r->addWidget(optME);
    r->addWidget(optEM);
    optSE->setChecked(true);
    a->addWidget(SSFrame1);

    auto* napit = new QHBoxLayout;
    napit->addStretch();
    cmndPoimitaan = RivinNappi(this, napit, QStringLiteral("cmndPoimitaan"), QStringLiteral("P&oimitaan"));
    cmndEiPoimita = RivinNappi(this, napit, QStringLiteral("cmndEiPoimita"), QStringLiteral("&Ei poimita"));
    cmndPeruuta = RivinNappi(this, napit, QStringLiteral("cmndPeruuta"), QStringLiteral("&Peruuta"));
    cmndPoimitaan->setDefault(true);
    a->addLayout(napit);
    connect(cmndPoimitaan, &QPushButton::clicked, this, &formKPLaskuPaikat::cmndPoimitaan_Click);
    connect(cmndEiPoimita, &QPushButton::clicked, this, &formKPLaskuPaikat::cmndEiPoimita_Click);
    connect(cmndPeruuta, &QPushButton::clicked, this, &formKPLaskuPaikat::cmndPeruuta_Click);

    // The order inside matters: defaults first, then the saved state, then the values that depend
    // on this opening's voucher number.
    Suojaa(505, QStringLiteral("formKPLaskuPaikat"), QStringLiteral("Form_Load"), [&] {
        KielelleFormi(this);
        if (gDebugTila) setWindowTitle(windowTitle() + QStringLiteral(" - formKPLaskuPaikat"));
        // Written before se_LueFormi so that saved values can replace them.
        textMerkistaKP->setText(QStringLiteral("1"));
        textMerkkiaKP->setText(QStringLiteral("4"));
        textMerkistaLasku->setText(QStringLiteral("1"));
        textMerkkiaLasku->setText(QStringLiteral("4"));
        // Only conversion towards the currency in use stays open: with EURO the euro to mk choice
        // is disabled, with mk the mk to euro choice. With another value of gRahayksikko both stay
        // enabled.
        optEM->setEnabled(gRahayksikko != QStringLiteral("EURO"));
        optME->setEnabled(gRahayksikko != QStringLiteral("mk"));
        se_LueFormi(lomaketiedosto(), this);
        // The captions hold the cursor row's number, so they are composed at each opening. With n
        // "120" the first option speaks of voucher 120 and the second also offers 119 as the new
        // number.
        const QString alku = KielelleRuu(QStringLiteral("päiväkirjan väliin kohdalla olevan tositteen ")) + n;
        optValiin->setText(alku + KielelleRuu(QStringLiteral(" eteen")));
        optValiinEdTosNo->setText(alku + KielelleRuu(QStringLiteral(" eteen, muutetaan tosnoksi ")) +
                                  QString::number(n_ - 1));
        // The start number follows the restored radio button and replaces a restored text: for
        // voucher 120 it is 119 when optValiinEdTosNo is checked, otherwise 120.
        txtTosnoAlkaa->setText(QString::number(optValiinEdTosNo->isChecked() ? n_ - 1 : n_));
        // A restored state with both boxes ticked is settled in favour of the voucher type: this
        // line clears renumbering, after which the next one finds nothing to do.
        if (chkTositelaji->isChecked()) chkTosnoMuutetaan->setChecked(false);
        if (chkTosnoMuutetaan->isChecked()) chkTositelaji->setChecked(false);
    });
    // Without a cursor row there is nothing to insert before.
    if (n.isEmpty()) {
        // This comes after the saved state is read, so a restored choice to insert is overridden.
        // Both options are disabled together, which lets hyvaksy test optValiin alone.
        optValiin->setEnabled(false);
        optValiinEdTosNo->setEnabled(false);
        optLoppuun->setChecked(true);
    }
    // The clicked signal comes from the user, not from setChecked, so neither the restoring above
    // nor the handlers' changes to each other's boxes set off another handler.
    connect(optValiinEdTosNo, &QRadioButton::clicked, this, &formKPLaskuPaikat::optValiinEdTosNo_Click);
    connect(chkTosnoMuutetaan, &QCheckBox::clicked, this, &formKPLaskuPaikat::chkTosnoMuutetaan_Click);
    connect(chkTositelaji, &QCheckBox::clicked, this, &formKPLaskuPaikat::chkTositelaji_Click);
}

void formKPLaskuPaikat::optValiinEdTosNo_Click()
{
    // Taking the number before the cursor row means renumbering, so the handler ticks that box,
    // clears the voucher type and offers n_ - 1, for example 119 before voucher 120.
    if (!optValiinEdTosNo->isChecked()) return;
    chkTosnoMuutetaan->setChecked(true);
    chkTositelaji->setChecked(false);
    txtTosnoAlkaa->setText(QString::number(n_ - 1));
}

void formKPLaskuPaikat::chkTosnoMuutetaan_Click()
{
    // Renumbering and numbering by voucher type exclude each other; the box ticked last wins. Both
    // may be clear.
    if (chkTosnoMuutetaan->isChecked()) chkTositelaji->setChecked(false);
}

void formKPLaskuPaikat::chkTositelaji_Click()
{
    if (chkTositelaji->isChecked()) chkTosnoMuutetaan->setChecked(false);
}

void formKPLaskuPaikat::hyvaksy(bool poimitaan)
{
    // Starting from defaults keeps all four positions and lengths at 0 when nothing is picked, and
    // drops values from an earlier round. The field sizes in leveydet are not filled here and stay
    // empty.
    valinnat = DosPvkValinnat{};
    if (poimitaan) {
        valinnat.kpAlku = kokonainen(textMerkistaKP);
        valinnat.kpPituus = kokonainen(textMerkkiaKP);
        valinnat.laskuAlku = kokonainen(textMerkistaLasku);
        valinnat.laskuPituus = kokonainen(textMerkkiaLasku);
    }
    // A saved state can leave a disabled button checked, so isEnabled is tested too and such a
    // choice counts as 0, no conversion. The result goes both to the global and to the returned
    // choices, which must agree.
    gRahaMuunnos = optEM->isChecked() && optEM->isEnabled() ? 2 : (optME->isChecked() && optME->isEnabled() ? 1 : 0);
    valinnat.rahaMuunnos = gRahaMuunnos;
    se_TallennaFormi(lomaketiedosto(), this);
    // Either insert option counts, but only with a cursor row to insert before; loppuun is its
    // exact opposite.
    valiin = (optValiin->isChecked() || optValiinEdTosNo->isChecked()) && optValiin->isEnabled();
    valinnat.loppuun = !valiin;
    valinnat.tosnoMuutetaan = chkTosnoMuutetaan->isChecked();
    // Text that is not a number becomes 0; the value is filled in even when renumbering is not
    // ticked, so tosnoMuutetaan decides whether it applies.
    valinnat.tosnoAlkaa = txtTosnoAlkaa->text().trimmed().toLong();
    valinnat.lajiAnnettu = chkTositelaji->isChecked();
    valinnat.laji = txtTositelaji->text();
    Hyvaksy();
}

void formKPLaskuPaikat::cmndPoimitaan_Click()
{
    Suojaa(504, QStringLiteral("formKPLaskuPaikat"), QStringLiteral("cmndPoimitaan_Click"), [&] { hyvaksy(true); });
}

void formKPLaskuPaikat::cmndEiPoimita_Click()
{
    Suojaa(502, QStringLiteral("formKPLaskuPaikat"), QStringLiteral("cmndEiPoimita_Click"), [&] { hyvaksy(false); });
}

void formKPLaskuPaikat::cmndPeruuta_Click()
{
    valinnat = DosPvkValinnat{};
    // The reset comes first so that no earlier choice remains beside the cancel mark.
    valinnat.kpAlku = -1;
    Peru();
}
