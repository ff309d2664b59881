/*
 * Asks what a bank material fetch should cover and checks the answers before letting the fetch go
 * on. The constructor fills the lists and restores three remembered values from small files of one
 * line each; OK validates the fields, writes those values back and accepts. The other two buttons
 * both cancel the dialog and differ only in the global gPankkinoutoKeskeytetty, which each of the
 * three sets before the window closes. The banks, the period and the file name are not remembered
 * between windows.
 */
#include "imports/frmMarvikkiNoutoYksiYritys.h"

#include "common/asetukset.h"
#include "common/globals.h"
#include "common/kaannos.h"
#include "common/kayttajakohtainen.h"
#include "common/pulma.h"
#include "common/tiedostot.h"
#include "imports/monipankki.h"
#include "payments/identifiers/tunnistepaiva.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/system/tekstitiedosto.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Both loading and saving build their paths here, so a value is read from the place where it was
// written.
QString kayttajanTiedosto(const char* nimi) { return fe_AikaleimaTyontekijakansio() + QString::fromLatin1(nimi); }
// A missing file gives an empty string, which makes the first use an ordinary case: the caller
// falls back to its own default.
QString ekaRivi(const char* nimi)
{
    const QString p = kayttajanTiedosto(nimi);
    return QFileInfo(p).isFile() ? fe_LueEkaRivi(p) : QString();
}

}  // namespace

frmMarvikkiNoutoYksiYritys::frmMarvikkiNoutoYksiYritys(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("frmMarvikkiNoutoYksiYritys"));
    setWindowTitle(QStringLiteral("Aineiston nouto Tamlor Marvikista / rajaukset"));
    auto* a = new QVBoxLayout(this);
    auto* listat = new QHBoxLayout;
    lstPankki = new QListWidget(this);
    lstPankki->setObjectName(QStringLiteral("lstPankki"));
    // Each click switches one bank on or off without clearing the others, so several can be
    // fetched at once.
    lstPankki->setSelectionMode(QAbstractItemView::MultiSelection);
    listat->addWidget(lstPankki);
    auto* tila = new QVBoxLayout;
    tila->addWidget(new QLabel(QStringLiteral("Millaiset aineistot noudetaan?"), this));
    lstStatus = new QListWidget(this);
    lstStatus->setObjectName(QStringLiteral("lstStatus"));
    tila->addWidget(lstStatus);
    listat->addLayout(tila);
    a->addLayout(listat);

    // Creates a field without placing it. The calls below assign the member inside addWidget, so
    // the field lands in the layout at that same spot.
    auto ruutu = [&](const QString& nimi) {
        auto* t = new QLineEdit(this);
        t->setObjectName(nimi);
        return t;
    };
    auto* aika = new QGroupBox(QStringLiteral("Aikarajaus"), this);
    auto* ah = new QHBoxLayout(aika);
    ah->addWidget(new QLabel(QStringLiteral("alkaen"), this));
    ah->addWidget(txtAlkaen = ruutu(QStringLiteral("txtAlkaen")));
    ah->addWidget(new QLabel(QStringLiteral("päättyen"), this));
    ah->addWidget(txtPaattyen = ruutu(QStringLiteral("txtPaattyen")));
    a->addWidget(aika);
    a->addWidget(new QLabel(QStringLiteral("Noudetaan tiedosto nimelle"), this));
    a->addWidget(txtTiedostonimi = ruutu(QStringLiteral("txtTiedostonimi")));
    auto* odotus = new QHBoxLayout;
    odotus->addWidget(new QLabel(QStringLiteral("Odotetaan Tamlor Marvikin suoriutumista enintään"), this));
    odotus->addWidget(txtMaksimiOdotusaika = ruutu(QStringLiteral("txtMaksimiOdotusaika")));
    odotus->addWidget(new QLabel(QStringLiteral("sekuntia"), this));
    a->addLayout(odotus);
    chkYtunnus = new QCheckBox(QStringLiteral("Yrityksellä ei ole marvikissa omaa asiakasvarmennetta, joten käytä varmennetta, joka "
                                              "löytyy (esim. tili- tai isännöintitoimiston) Y-tunnuksella"),
                               this);
    chkYtunnus->setObjectName(QStringLiteral("chkYtunnus"));
    a->addWidget(chkYtunnus);
    auto* yt = new QHBoxLayout;
    yt->addWidget(new QLabel(QStringLiteral("Master varmenteen Y-tunnus"), this));
    yt->addWidget(txtYtunnus = ruutu(QStringLiteral("txtYtunnus")));
    a->addLayout(yt);

    auto* napit = new QVBoxLayout;
    auto nappi = [&](const QString& nimi, const QString& teksti) {
        auto* b = new QPushButton(teksti, this);
        b->setObjectName(nimi);
        napit->addWidget(b);
        return b;
    };
    cmdOK = nappi(QStringLiteral("cmdOK"), QStringLiteral("OK - Nouda Tamlor Marvikilla"));
    cmdOhita = nappi(QStringLiteral("cmdOhita"), QStringLiteral("Ohita - Tuodaan levyllä jo oleva aineisto"));
    cmdKeskeyta = nappi(QStringLiteral("cmdKeskeyta"), QStringLiteral("Keskeytä - Älä tuo mitään aineistoa"));
    a->addLayout(napit);
    connect(cmdOK, &QPushButton::clicked, this, &frmMarvikkiNoutoYksiYritys::cmdOk_Click);
    connect(cmdOhita, &QPushButton::clicked, this, &frmMarvikkiNoutoYksiYritys::cmdOhita_Click);
    connect(cmdKeskeyta, &QPushButton::clicked, this, &frmMarvikkiNoutoYksiYritys::cmdKeskeyta_Click);

    KielelleFormi(this);
    if (gDebugTila) setWindowTitle(windowTitle() + QStringLiteral(" - frmMarvikkiNoutoYksiYritys"));
    const QString odota = ekaRivi("mpodotus.oma");
    // An absent file and an empty first line both give 120 seconds; a stored 300 is shown as 300.
    txtMaksimiOdotusaika->setText(odota.isEmpty() ? QStringLiteral("120") : odota);
    txtYtunnus->setText(ekaRivi("mpytunnu.oma"));
    // Only "1" ticks the box. A stored "0", an empty line and a missing file leave it unticked,
    // which matches the "1" and "0" written by cmdOk_Click.
    chkYtunnus->setChecked(ekaRivi("mpytchk.oma").trimmed() == QStringLiteral("1"));
    // Filled after KielelleFormi has run, so the bank names stay as written here. ValitutPankit
    // returns these same texts, so a change of spelling reaches whoever uses them.
    lstPankki->addItems({QStringLiteral("Aktia"), QStringLiteral("DanskeBank"), QStringLiteral("Handelsbanken"),
                         QStringLiteral("Nordea"), QStringLiteral("OP"), QStringLiteral("POP"), QStringLiteral("Sp"),
                         QStringLiteral("Ålandsbanken")});
    // Rows count from 0: Aktia 0, DanskeBank 1, Handelsbanken 2, so row 3 preselects Nordea.
    // Adding a bank above it means changing this number.
    lstPankki->setCurrentRow(3);
    lstStatus->addItems({QStringLiteral("uudet"), QStringLiteral("jo aiemmin haetut"), QStringLiteral("kaikki")});
    lstStatus->setCurrentRow(0);
}

// Goes through the rows from the top instead of using selectedItems(), whose order Qt does not
// promise. With nothing selected the list is empty, which cmdOk_Click refuses.
QStringList frmMarvikkiNoutoYksiYritys::ValitutPankit() const
{
    QStringList l;
    for (int i = 0; i < lstPankki->count(); ++i)
        if (lstPankki->item(i)->isSelected()) l << lstPankki->item(i)->text();
    return l;
}

// The checks run one after another; the first that fails shows its message and returns, with
// nothing saved and the window still open. Only when all have passed are the values written and
// the dialog accepted.
void frmMarvikkiNoutoYksiYritys::cmdOk_Click()
{
    const QString alku = txtAlkaen->text().trimmed(), loppu = txtPaattyen->text().trimmed();
    // An empty date is allowed at either end; a date that is given must be one that TunnistePaiva
    // can read.
    for (const QString& p : {alku, loppu}) {
        if (!p.isEmpty() && !TunnistePaiva(p).isValid()) {
            MsgBox(QStringLiteral("Jakson alkamispäivä ") + p + QStringLiteral(" ei ole kelvollista päivämäärämuotoa."));
            return;
        }
    }
    // Compared as dates and not as texts, and only when both ends are given. The same day in both
    // is accepted as a period of one day.
    if (!alku.isEmpty() && !loppu.isEmpty() && TunnistePaiva(alku) > TunnistePaiva(loppu)) {
        MsgBox(QStringLiteral("Jakson alkamispäivä ei voi olla myöhempi kuin päättymispäivä."));
        return;
    }
    if (ValitutPankit().isEmpty()) {
        MsgBox(QStringLiteral("Valitse ainakin yksi pankki."));
        return;
    }
    // The fields are joined by ";" unquoted: a value holding one would shift
    // every later field the multi-bank program reads.
    const std::pair<QLineEdit*, const char*> kentat[] = {{txtAlkaen, "Aikarajaus alkaen"},
                                                         {txtPaattyen, "Aikarajaus päättyen"},
                                                         {txtTiedostonimi, "Noudetaan tiedosto nimelle"},
                                                         {txtYtunnus, "Master varmenteen Y-tunnus"}};
    for (const auto& [ruutu, nimi] : kentat) {
        if (!KelpaaMarvikinParametriksi(ruutu->text())) {
            // The label comes from a narrow literal with letters such as ä, so it is decoded as
            // UTF-8; reading it as Latin-1 would garble it in the message.
            MsgBox(QStringLiteral("Kentässä \"") + QString::fromUtf8(nimi) +
                       QStringLiteral("\" ei voi olla puolipistettä (;) eikä ohjausmerkkejä."),
                   vbExclamation);
            return;
        }
    }
    // A choice that cannot be saved is reported and the dialog stays.
    if (!Suojaa(0, QStringLiteral("frmMarvikkiNoutoYksiYritys"), QStringLiteral("cmdOk_Click"), [&] {
            // The three file names must match those read in the constructor.
            KirjoitaRivit(kayttajanTiedosto("mpodotus.oma"), {txtMaksimiOdotusaika->text()});
            KirjoitaRivit(kayttajanTiedosto("mpytunnu.oma"), {txtYtunnus->text()});
            KirjoitaRivit(kayttajanTiedosto("mpytchk.oma"), {chkYtunnus->isChecked() ? QStringLiteral("1") : QStringLiteral("0")});
        }))
        return;
    // Clears a -1 left by an earlier "Keskeytä", which would otherwise still mark this fetch as
    // interrupted.
    gPankkinoutoKeskeytetty = 0;
    Hyvaksy();
}

// Ends in Peru just like "Keskeytä", so the result of the dialog cannot tell the two apart. The 0
// set here is what says that the import goes on with the material already on disk.
void frmMarvikkiNoutoYksiYritys::cmdOhita_Click()
{
    gPankkinoutoKeskeytetty = 0;
    Peru();
}

// The -1 must be set before Peru, so that the opener finds it when the dialog has ended.
void frmMarvikkiNoutoYksiYritys::cmdKeskeyta_Click()
{
    gPankkinoutoKeskeytetty = -1;
    Peru();
}
