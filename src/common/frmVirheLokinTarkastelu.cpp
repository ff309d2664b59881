/*
 * Lets the user browse, copy, print and delete error reports. The constructor has TaytaVirhelista
 * read the log into raportit_, and from then on a click in the list and a move of the scroll bar
 * both end in NaytaVirheraportti. Reports are numbered from 1 in the order of raportit_, while the
 * list runs the other way, with the highest number on top. Copying and printing take the text of
 * Text1, so they act on whatever is shown, be it one report or the digest.
 */
#include "common/frmVirheLokinTarkastelu.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/pulma.h"
#include "common/tiedostot.h"
#include "platform/forms/ikkunat.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/printer/tulostin.h"
#include "platform/system/jarjestelma.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QString Moduuli = QStringLiteral("frmVirheLokinTarkastelu");

// The box shows line ends as its own paragraphs.
QString Ruudulle(QString teksti)
{
    return teksti.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QPushButton* Nappi(QWidget* ikkuna, const char* nimi, const QString& teksti)
{
    auto* n = new QPushButton(teksti, ikkuna);
    n->setObjectName(QString::fromLatin1(nimi));
    return n;
}
}  // namespace

frmVirheLokinTarkastelu::frmVirheLokinTarkastelu(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("frmVirheLokinTarkastelu"));
    setWindowTitle(QStringLiteral("Virhelokin tarkastelu"));
    resize(900, 650);
    lst = new QListWidget(this);
    lst->setObjectName(QStringLiteral("lst"));
    hs = new QScrollBar(Qt::Horizontal, this);
    hs->setObjectName(QStringLiteral("hs"));
    // With the range 0 to 0 the bar cannot move until TaytaVirhelista gives it the real one.
    hs->setRange(0, 0);
    lbl = new QLabel(QStringLiteral("Virhe:"), this);
    lbl->setObjectName(QStringLiteral("lbl"));
    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Command2 = Nappi(this, "Command2", QStringLiteral("&20 uusinta"));
    Command4 = Nappi(this, "Command4", QStringLiteral("&Tyhjennä virheloki"));
    Command1 = Nappi(this, "Command1", QStringLiteral("&Leikepöydälle"));
    cmdTulosta = Nappi(this, "cmdTulosta", QStringLiteral("&Tulosta"));
    cmdSulje = Nappi(this, "cmdSulje", QStringLiteral("&Sulje"));

    auto* napit = new QHBoxLayout;
    for (QPushButton* n : {Command2, Command4, Command1, cmdTulosta})
        napit->addWidget(n);
    napit->addStretch();
    napit->addWidget(cmdSulje);
    auto* asettelu = new QVBoxLayout(this);
    asettelu->addWidget(lst, 2);
    asettelu->addWidget(hs);
    asettelu->addWidget(lbl);
    asettelu->addWidget(Text1, 3);
    asettelu->addLayout(napit);

    // itemClicked comes from the mouse only; moving through the rows with the arrow keys does not
    // change the text.
    connect(lst, &QListWidget::itemClicked, this, &frmVirheLokinTarkastelu::lst_Click);
    connect(hs, &QScrollBar::valueChanged, this, &frmVirheLokinTarkastelu::hs_Change);
    connect(Command2, &QPushButton::clicked, this, &frmVirheLokinTarkastelu::Command2_Click);
    connect(Command1, &QPushButton::clicked, this, &frmVirheLokinTarkastelu::Command1_Click);
    connect(cmdTulosta, &QPushButton::clicked, this, &frmVirheLokinTarkastelu::cmdTulosta_Click);
    connect(Command4, &QPushButton::clicked, this, &frmVirheLokinTarkastelu::Command4_Click);
    connect(cmdSulje, &QPushButton::clicked, this, &frmVirheLokinTarkastelu::cmdSulje_Click);

    KielelleFormi(this);
    if (gDebugTila == -1)
        setWindowTitle(windowTitle() + QStringLiteral(" - ") + objectName());

    const QString polku = VirhelokinPolku();
    // Without a log file raportit_ stays empty, and the window remains open with a message in the
    // text box.
    if (QFileInfo::exists(polku)) {
        TaytaVirhelista();
    } else {
        MsgBox(KielelleRuu(QStringLiteral("Ei virhelokia ")));
        Text1->setPlainText(KielelleRuu(QStringLiteral("Virheloki ")) + polku + KielelleRuu(QStringLiteral(" on tyhjä !")));
    }
}

void frmVirheLokinTarkastelu::TaytaVirhelista()
{
    Suojaa(9301, Moduuli, QStringLiteral("TaytaVirhelista"), [&] {
        // A named user reads only what was logged in his companies (virheloki.h).
        raportit_ = NakyvatVirheraportit(LueVirheraportit(VirhelokinPolku()));
        if (raportit_.isEmpty()) {
            MsgBox(KielelleRuu(QStringLiteral("Ei virheitä virhelogissa !")));
            // Closes once the caller has shown it (or at once when it is not shown).
            QTimer::singleShot(0, this, [this] { Unload(this); });
            return;
        }
        {
            // Without the blocker, setRange would move the value from 0 to 1 and show report 1,
            // and setValue would then show the last one, all before the call below.
            const QSignalBlocker esto(hs);
            hs->setRange(1, Raportteja());
            hs->setValue(Raportteja());
        }
        NaytaVirheraportti(Raportteja());
        Tiimalasi tiimalasi;
        lst->clear();
        // Needs one row for each report, last report first, because lst_Click works out the report
        // number from the row alone.
        lst->addItems(VirhelistanYhteenvedot(raportit_));
    });
}

// The number n starts from 1: with 35 reports, 35 shows raportit_[34]. A number outside the range
// leaves the text box empty.
void frmVirheLokinTarkastelu::NaytaVirheraportti(int n)
{
    lbl->setText(QStringLiteral("Virhe ") + QString::number(n) + QStringLiteral(" / ") + QString::number(Raportteja()));
    Tiimalasi tiimalasi;
    Text1->clear();
    if (n >= 1 && n <= Raportteja())
        Text1->setPlainText(Ruudulle(VirheraportinTeksti(raportit_[n - 1])));
}

void frmVirheLokinTarkastelu::lst_Click()
{
    const int rivi = lst->currentRow();
    // currentRow is -1 when no row is current. With 35 reports, row 0 gives report 35 and row 34
    // gives report 1. The scroll bar is not moved along.
    if (rivi >= 0)
        NaytaVirheraportti(Raportteja() - rivi);
}

void frmVirheLokinTarkastelu::hs_Change(int arvo)
{
    NaytaVirheraportti(arvo);
}

void frmVirheLokinTarkastelu::Command2_Click()
{
    Tiimalasi tiimalasi;
    Text1->setPlainText(Ruudulle(VirheidenKooste(raportit_)));
}

void frmVirheLokinTarkastelu::Command1_Click()
{
    TyhjennaLeikepoyta();
    QCoreApplication::processEvents();
    // The copied text has the plain line feeds of the text box.
    AsetaLeikepoytaTeksti(Text1->toPlainText());
}

void frmVirheLokinTarkastelu::cmdTulosta_Click()
{
    Suojaa(9302, Moduuli, QStringLiteral("cmdTulosta_Click"), [&] {
        Tulostin& p = Printer();
        try {
            // Line by line, so a long text goes on to new pages.
            for (const QString& rivi : Text1->toPlainText().split(QLatin1Char('\n'))) {
                // An empty line is measured as a space, so that it has the height of a text line.
                const double korkeus = p.TextHeight(rivi.isEmpty() ? QStringLiteral(" ") : rivi);
                // With a page height of 280 and a line height of 5, a line at 275 still fits, but
                // one at 276 goes to a new page. The test for CurrentY above 0 keeps a line taller
                // than the page from leaving a blank page before it.
                if (p.CurrentY > 0 && p.CurrentY + korkeus > p.ScaleHeight())
                    p.NewPage();
                p.Print(rivi);
            }
            p.EndDoc();
        } catch (...) {
            // Drops the half-made print job, so that the next printing does not continue it.
            if (p.TyoAuki())
                p.KillDoc();
            // Passed on, so that the failure reaches Suojaa; swallowed here, it would look like a
            // finished print.
            throw;
        }
    });
}

void frmVirheLokinTarkastelu::Command4_Click()
{
    const int vastaus = MsgBox(KielelleRuu(QStringLiteral("Poistetaanko virheloki")), vbYesNo + vbQuestion,
                               KielelleRuu(QStringLiteral("TYHJENNETÄÄN VIRHELOKI")));
    // Only an explicit yes goes on to the delete.
    if (vastaus != vbYes)
        return;
    const QString polku = VirhelokinPolku();
    // A failed delete has shown its reason; the window stays. A named user's
    // delete takes away only the reports he sees.
    if (!PoistaNakyvatVirheraportit())
        return;
    // The message must match what was removed: the whole log, or just the reports this user can
    // see.
    if (NakeeKokoVirhelokin())
        MsgBox(KielelleRuu(QStringLiteral("Virheloki ")) + polku + KielelleRuu(QStringLiteral(" poistettu")));
    else
        MsgBox(KielelleRuu(QStringLiteral("Virhelokista ")) + polku +
               KielelleRuu(QStringLiteral(" poistettiin sinulle näkyvät virheraportit")));
    // The list and raportit_ still hold the deleted reports, so the window closes instead of
    // showing them further.
    Unload(this);
}

void frmVirheLokinTarkastelu::cmdSulje_Click()
{
    Unload(this);
}
