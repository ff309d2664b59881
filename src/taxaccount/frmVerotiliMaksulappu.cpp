/*
 * Lets the user check a payment slip's seven amounts and its payment day, and sends the result to
 * printing. A change in an amount box recomputes the total, and a change of the day panel's
 * caption decides whether the print button is enabled. The values stay as text in the boxes until
 * printing copies them into a MaksulappuTulosteelle, so an emptied box stays empty on paper. The
 * free function at the end is an opener: it takes the VAT debt and the last row's date from the
 * open journal, fills the window and then shows it modally.
 */
#include "taxaccount/frmVerotiliMaksulappu.h"

#include "common/globals.h"
#include "common/luvut.h"
#include "common/pulma.h"
#include "journal/istunto.h"
#include "platform/forms/ikkunat.h"
#include "platform/forms/paneelit.h"
#include "platform/forms/vuorovaikutus.h"
#include "taxaccount/alvvelka.h"
#include "taxaccount/maksulappu.h"
#include "vatreturn/maksutiedot.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// No leading zeros, as in "12.5.2024". An invalid date gives an empty text, which leaves the day
// panel blank.
QString pvmTeksti(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("d.M.yyyy")) : QString(); }

// The date of the open journal's last row; invalid when none or no date.
QDate viimeisenRivinPaiva(bool* riveja = nullptr)
{
    // `riveja` is set to false before the first return, so a caller can tell an empty or closed
    // journal from one whose last row lacks a date: both give an invalid date.
    Kirjanpitoistunto* istunto = AvoinIstunto();
    if (riveja) *riveja = false;
    if (!istunto || !istunto->PvkAuki()) return {};
    const QString teksti = alvvelka::ViimeisenRivinPaivays(istunto->db(), istunto->PvkTaulu());
    // The rows are counted just for a caller that asks; the check box handler passes no pointer
    // and skips the query.
    if (riveja)
        *riveja = istunto->db()
                      .Arvo(QStringLiteral("SELECT COUNT(*) FROM %1").arg(Lainaa(istunto->PvkTaulu())))
                      .toLongLong() > 0;
    return alvvelka::PaivaysTekstista(teksti);
}

}  // namespace

frmVerotiliMaksulappu::frmVerotiliMaksulappu(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("frmVerotiliMaksulappu"));
    if (gDebugTila == -1) setWindowTitle(windowTitle() + QStringLiteral(" - frmVerotiliMaksulappu"));
    setWindowTitle(QStringLiteral("Maksuerittelylapun tulostus"));
    auto* asettelu = new QVBoxLayout(this);
    const QString ohjeet[3] = {
        QStringLiteral("Tällä toiminnolla voit tulostaa maksulapun, jossa on yhdistettynä verotilille maksettavat summat."),
        QStringLiteral("Tähän ikkunaan voit syöttää puuttuvat luvut ja korjata ohjelman ehdottamia lukuja oikeiksi."),
        QStringLiteral("Jos haluat jättää jonkin kentän, esim. yhteissumman, paperilla tyhjäksi, tyhjennä kyseinen kenttä "
                       "tässä ikkunassa.")};
    for (int i = 0; i < 3; ++i) {
        lblOhje[i] = new QLabel(ohjeet[i], this);
        lblOhje[i]->setWordWrap(true);
        asettelu->addWidget(lblOhje[i]);
    }
    // The replacement needs the exact word "verotilille" in the first text above; reword that text
    // and this line has no effect.
    lblOhje[0]->setText(lblOhje[0]->text().replace(QStringLiteral("verotilille"), QStringLiteral("verohallinnolle")));

    auto* ruudukko = new QGridLayout;
    asettelu->addLayout(ruudukko);
    ruudukko->addWidget(new QLabel(QStringLiteral("Maksupäivä"), this), 0, 0);
    pnlMaksupaiva = new SSPanel(this);
    pnlMaksupaiva->setObjectName(QStringLiteral("pnlMaksupaiva"));
    ruudukko->addWidget(pnlMaksupaiva, 0, 1);
    // Runs parallel to `laatikot`: entry i names, labels and fills box i. The first seven follow
    // the order of Summa() and the eighth is the total. Row 0 of the grid holds the payment day,
    // hence i + 1 below.
    const std::pair<const char*, const char*> kentat[] = {
        {"txtSaldoEnnen", "OmaVeron velka ennen maksupäivää"},
        {"txtSaldoAlv", "Arvonlisävero"},
        {"txtSaldoEp", "Ennakonpidätys"},
        {"txtSaldoLahde", "Lähdevero"},
        {"txtSaldoSotu", "Sairausvakuutusmaksu"},
        {"txtSaldoOmat", "Itse maksettu maksupnä miinusmerkkisenä"},
        {"txtSaldoVeroh", "Verohallinnon määräämät maksupnä"},
        {"txtSaldoYhteensa", "Yhteensä"},
    };
    QLineEdit** laatikot[] = {&txtSaldoEnnen, &txtSaldoAlv, &txtSaldoEp, &txtSaldoLahde, &txtSaldoSotu,
                              &txtSaldoOmat, &txtSaldoVeroh, &txtSaldoYhteensa};
    for (int i = 0; i < 8; ++i) {
        ruudukko->addWidget(new QLabel(QString::fromUtf8(kentat[i].second), this), i + 1, 0);
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(kentat[i].first));
        e->setAlignment(Qt::AlignRight);
        ruudukko->addWidget(e, i + 1, 1);
        *laatikot[i] = e;
    }
    // Connected after the loop above, because Summa() reads the member pointers that the loop
    // sets. The total box is left out, so a total typed by the user stands until one of the seven
    // amounts changes.
    for (int i = 0; i < 7; ++i) connect(Summa(i), &QLineEdit::textChanged, this, [this] { Laske(); });
    chkVuosimenettelyHelmikuunViimeinen = new QCheckBox(
        QStringLiteral("Vuosimenettelyssä oleva arvonlisäverovelvollinen: eräpäivä helmikuun viimeinen"), this);
    chkVuosimenettelyHelmikuunViimeinen->setObjectName(QStringLiteral("chkVuosimenettelyHelmikuunViimeinen"));
    asettelu->addWidget(chkVuosimenettelyHelmikuunViimeinen);
    // `clicked` answers the user's click and not setChecked, so ticking the box from code would
    // leave the day as it is.
    connect(chkVuosimenettelyHelmikuunViimeinen, &QCheckBox::clicked, this,
            &frmVerotiliMaksulappu::chkVuosimenettelyHelmikuunViimeinen_Click);

    auto* napit = new QHBoxLayout;
    cmdTulosta = new QPushButton(QStringLiteral("&Tulosta"), this);
    cmdTulosta->setObjectName(QStringLiteral("cmdTulosta"));
    cmdPeruuta = new QPushButton(QStringLiteral("&Peruuta"), this);
    cmdPeruuta->setObjectName(QStringLiteral("cmdPeruuta"));
    napit->addStretch();
    napit->addWidget(cmdTulosta);
    napit->addWidget(cmdPeruuta);
    asettelu->addLayout(napit);
    connect(cmdTulosta, &QPushButton::clicked, this, &frmVerotiliMaksulappu::cmdTulosta_Click);
    connect(cmdPeruuta, &QPushButton::clicked, this, [this] { Unload(this); });
    connect(pnlMaksupaiva, &SSPanel::muuttui, this, [this] { PaivaMuuttui(); });
    // Called once directly, so that the button matches the caption before the panel has signalled
    // a change.
    PaivaMuuttui();
}

// i runs from 0 to 6. The order must match MaksulapunSummat::maara, since Laske and
// cmdTulosta_Click copy the texts by index.
QLineEdit* frmVerotiliMaksulappu::Summa(int i) const
{
    QLineEdit* const l[7] = {txtSaldoEnnen, txtSaldoAlv, txtSaldoEp, txtSaldoLahde, txtSaldoSotu, txtSaldoOmat, txtSaldoVeroh};
    return l[i];
}

// Overwrites the total box, including a total the user typed or cleared there. With "100.00" and
// "-20.50" in two boxes and the rest empty it shows "79.50".
void frmVerotiliMaksulappu::Laske()
{
    MaksulapunSummat s;
    for (int i = 0; i < 7; ++i) s.maara[i] = Summa(i)->text();
    txtSaldoYhteensa->setText(MaksulapunYhteensa(s));
}

// The slip needs the year of a valid payment day for its reference number.
void frmVerotiliMaksulappu::PaivaMuuttui()
{
    cmdTulosta->setEnabled(alvvelka::PaivaysTekstista(pnlMaksupaiva->Caption()).isValid());
}

void frmVerotiliMaksulappu::chkVuosimenettelyHelmikuunViimeinen_Click()
{
    // The journal is read again on each click, and a day already in the panel is replaced. With a
    // last row of 15.3.2024, ticking gives 28.2.2025 and unticking returns 12.5.2024. Without a
    // usable date the caption becomes empty.
    pnlMaksupaiva->setCaption(
        pvmTeksti(MaksulapunErapaiva(viimeisenRivinPaiva(), chkVuosimenettelyHelmikuunViimeinen->isChecked())));
}

void frmVerotiliMaksulappu::cmdTulosta_Click()
{
    const QDate paiva = alvvelka::PaivaysTekstista(pnlMaksupaiva->Caption());
    if (!paiva.isValid()) return;
    MaksulappuTulosteelle l;
    l.maksupaiva = pnlMaksupaiva->Caption();
    for (int i = 0; i < 7; ++i) l.summat.maara[i] = Summa(i)->text();
    l.yhteensa = txtSaldoYhteensa->text();
    // Stays false unless TulostaMaksulappu returns true, so a declined print job leaves the window
    // open with its amounts.
    bool tulostettu = false;
    Suojaa(0, QStringLiteral("frmVerotiliMaksulappu"), QStringLiteral("cmdTulosta_Click"), [&] {
        // The reference follows the year of the payment day, not the current year.
        const QString viite = fe_ViitenumeroVuodelle(paiva.year(), gTyoKansio + QStringLiteral("viiteal.oma"));
        tulostettu = TulostaMaksulappu(l, viite, MaksulapunKopiot());
    });
    if (tulostettu) Unload(this);
}

void MaksulappuVerotilillePaivakirjasta()
{
    Kirjanpitoistunto* istunto = AvoinIstunto();
    if (!istunto || !istunto->PvkAuki()) return;
    bool riveja = false;
    const QDate viimeinen = viimeisenRivinPaiva(&riveja);
    // Tested before the date, because an empty journal also gives an invalid date and would
    // otherwise bring up the message about the bottom row.
    if (!riveja) return;
    if (!viimeinen.isValid()) {
        MsgBox(QStringLiteral("Päiväkirjan alimmalla rivillä ei ole päivämäärää.\n"
                              "Lisää kelvollinen päivämäärä tai jos alin rivi on tyhjä rivi, poista se."),
               vbOKOnly, QStringLiteral("Tarkista alimman rivin kirjaus"));
        return;
    }
    bool ok = false;
    const double alv = PaivakirjanAlvVelka(istunto->db().Polku(), istunto->PvkTaulu(), 8437, QStringLiteral("Tulosta2"),
                                           QStringLiteral("PaivakirjanAlvVelka_Menu"), &ok);
    auto* w = new frmVerotiliMaksulappu;
    w->txtSaldoEnnen->clear();
    // A failed calculation leaves the box empty, while a debt of zero is written as an amount.
    // Setting a text here also makes Laske fill the total.
    w->txtSaldoAlv->setText(ok ? RahaTeksti(alv) : QString());
    for (QLineEdit* e : {w->txtSaldoEp, w->txtSaldoLahde, w->txtSaldoSotu, w->txtSaldoOmat, w->txtSaldoVeroh}) e->clear();
    // False matches the check box, which starts unticked.
    w->pnlMaksupaiva->setCaption(pvmTeksti(MaksulapunErapaiva(viimeinen, false)));
    w->Show(vbModal);
}
