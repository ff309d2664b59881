/*
 * Shows an error report in one dialog that is created at first need and then reused, and carries
 * out what its buttons ask. NaytaPulmaIkkunassa fills the labels, shows the window modally or
 * through an installed function, and returns false if the user chose to end the program. The print
 * and clipboard texts are built from the labels, so they follow the report on screen. A single
 * static Tila holds the window, the two replaceable functions and the flag that keeps a second
 * report from opening over the first.
 */
#include "common/frmPulma.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/pulma.h"
#include "common/pulmaikkuna.h"
#include "common/tiedostot.h"
#include "common/tukityokalut.h"
#include "platform/forms/toiminnot.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/system/jarjestelma.h"

#include <QApplication>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdlib>
#include <utility>

namespace {

struct Tila {
    // QPointer turns null by itself if the window is destroyed, and the next report then creates a
    // new one.
    QPointer<frmPulma> ikkuna;
    // Empty here, or in lopetus, means the default behaviour.
    PulmaIkkunanNayttaja nayttaja;
    OhjelmanLopetus lopetus;
    bool naytetaan = false;  // a report is on screen
};

Tila& tila()
{
    static Tila t;
    return t;
}

QPushButton* Nappi(QWidget* isanta, const char* nimi, const QString& teksti)
{
    auto* n = new QPushButton(teksti, isanta);
    n->setObjectName(QLatin1String(nimi));
    // An auto-default button takes over Enter when it has the focus. With this off, Enter stays
    // with cmdOK, the one button the constructor makes the default.
    n->setAutoDefault(false);
    return n;
}

QLabel* Otsake(QWidget* isanta, const char* nimi)
{
    auto* l = new QLabel(isanta);
    l->setObjectName(QLatin1String(nimi));
    // Error texts may hold characters such as < and &, which must show as they are and not be read
    // as markup.
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

}  // namespace

frmPulma::frmPulma(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("frmPulma"));
    setWindowTitle(QStringLiteral("Pulma"));

    lblPulma = Otsake(this, "lblPulma");
    lblVaihe = Otsake(this, "lblVaihe");
    lblurl = Otsake(this, "lblurl");
    lblAppPath = Otsake(this, "lblAppPath");
    QFont pieni = lblurl->font();
    // A 10 point font becomes 8.5 points.
    pieni.setPointSizeF(pieni.pointSizeF() * 0.85);
    lblurl->setFont(pieni);
    lblAppPath->setFont(pieni);

    cmdOK = Nappi(this, "cmdOK", QStringLiteral("&OK"));
    cmdOK->setDefault(true);
    cmdTulosta = Nappi(this, "cmdTulosta", QStringLiteral("&Tulosta"));
    cmdLeikepoydalle = Nappi(this, "cmdLeikepoydalle", QStringLiteral("Lei&kepöydälle"));
    cmdNettineuvot = Nappi(this, "cmdNettineuvot", QStringLiteral("&Nettineuvot"));
    cmdAsenna6 = Nappi(this, "cmdAsenna6", QStringLiteral("&Asenna 6-version paketti"));
    cmdRizaziv = Nappi(this, "cmdRizaziv", QStringLiteral("&etäTamlor"));
    cmdLopeta = Nappi(this, "cmdLopeta", QStringLiteral("&Lopeta"));

    auto* napit = new QVBoxLayout;
    // cmdLopeta is left out here and added after the stretch, so it sits at the bottom, apart from
    // the others.
    for (QPushButton* n : {cmdOK, cmdTulosta, cmdLeikepoydalle, cmdNettineuvot, cmdAsenna6, cmdRizaziv})
        napit->addWidget(n);
    napit->addStretch();
    napit->addWidget(cmdLopeta);

    auto* tekstit = new QVBoxLayout;
    tekstit->addWidget(lblPulma);
    tekstit->addWidget(lblVaihe);
    tekstit->addStretch();
    tekstit->addWidget(lblurl);
    tekstit->addWidget(lblAppPath);

    auto* asettelu = new QHBoxLayout(this);
    asettelu->addLayout(tekstit, 1);
    asettelu->addLayout(napit);
    setMinimumWidth(560);

    connect(cmdOK, &QPushButton::clicked, this, &frmPulma::cmdOK_Click);
    connect(cmdTulosta, &QPushButton::clicked, this, &frmPulma::cmdTulosta_Click);
    connect(cmdLeikepoydalle, &QPushButton::clicked, this, &frmPulma::cmdLeikepoydalle_Click);
    connect(cmdNettineuvot, &QPushButton::clicked, this, &frmPulma::cmdNettineuvot_Click);
    connect(cmdAsenna6, &QPushButton::clicked, this, &frmPulma::cmdAsenna6_Click);
    connect(cmdRizaziv, &QPushButton::clicked, this, &frmPulma::cmdRizaziv_Click);
    connect(cmdLopeta, &QPushButton::clicked, this, &frmPulma::cmdLopeta_Click);

    // Load: translate, then the caption with the window's name and version.
    KielelleFormi(this);
    QString otsikko = windowTitle() + QStringLiteral(" - frmPulma (ver:") + gVersio + QLatin1Char(')');
    if (gDebugTila == -1)
        otsikko += QStringLiteral(" - frmPulma");
    setWindowTitle(otsikko);
    lblAppPath->setText(fe_apppath() + QStringLiteral(" , ") + gTyoKansio);
}

void frmPulma::cmdOK_Click()
{
    // Hidden and not unloaded, because the next report uses the same window.
    hide();
}

// The problem text is not included: cmdTulosta_Click hands it over separately. A stage text goes
// between two rules of 14 dashes; if it is blank, only the header is returned.
QString frmPulma::TulosteenTeksti() const
{
    QString teksti = fe_Virheraportinotsikko();
    if (!lblVaihe->text().trimmed().isEmpty()) {
        const QString viiva(14, QLatin1Char('-'));
        teksti += QStringLiteral("\r\n") + viiva + QStringLiteral("\r\nVaihe:") + lblVaihe->text() +
                  QStringLiteral("\r\n") + viiva + QStringLiteral("\r\n");
    }
    return teksti;
}

// Unlike the printed text, this one holds the problem text itself, right after the header.
QString frmPulma::LeikepoydanTeksti() const
{
    QString teksti = fe_Virheraportinotsikko() + QStringLiteral("\r\n") + lblPulma->text();
    if (!lblVaihe->text().trimmed().isEmpty()) {
        const QString viiva(34, QLatin1Char('-'));
        teksti += QStringLiteral("\r\n\r\n") + viiva + QStringLiteral("\r\n") + lblVaihe->text() +
                  QStringLiteral("\r\n") + viiva;
    }
    return teksti;
}

void frmPulma::cmdTulosta_Click()
{
    const QString teksti = TulosteenTeksti();
    try {
        const QString tulostin = UI().ValitseTulostin(NykyisenTulostimenNimi());
        // Without a printer name nothing is printed, and no message is shown.
        if (tulostin.isEmpty())
            return;
        TulostaPulmaraportti(tulostin, teksti, lblPulma->text());
    } catch (...) {
        // Told in a box, because a new report raised while this dialog is up would not be shown.
        MsgBox(KielelleRuu(QStringLiteral("Tulostus ei onnistunut: ")) +
               VirheKiinniOtetusta(std::current_exception()).viesti);
    }
}

void frmPulma::cmdLeikepoydalle_Click()
{
    const QString teksti = LeikepoydanTeksti();
    TyhjennaLeikepoyta();
    QCoreApplication::processEvents();
    AsetaLeikepoytaTeksti(teksti);
}

void frmPulma::cmdNettineuvot_Click()
{
    const QString osoite = NettineuvojenOsoite(lblurl->text());
    if (!AvaaOletusohjelmalla(osoite))
        se_TarjoaOsoiteLeikepoydalle(osoite);
}

void frmPulma::cmdAsenna6_Click()
{
    // The update notice is the shell's window; without it the same words in a box.
    if (!SuoritaToiminto(QStringLiteral("frm6eiEnsiasennettu")))
        MsgBox(KielelleRuu(QStringLiteral("Pulmasi saattaa ratketa, kun koneelle tehdään ns. päivitysasennus 6-versioon")),
               vbInformation, KielelleRuu(QStringLiteral("6-VERSION PÄIVITYSPAKETIN ASENTAMINEN")));
}

void frmPulma::cmdRizaziv_Click()
{
    sremo_KaynnistaAsenna(1);
}

void frmPulma::cmdLopeta_Click()
{
    // Set before LopetaOhjelma: an installed function may return, and NaytaPulmaIkkunassa then
    // reads the flag. The default never returns.
    lopetettiin_ = true;
    hide();
    LopetaOhjelma();
}

void LopetaOhjelma()
{
    if (tila().lopetus)
        tila().lopetus();
    else
        std::_Exit(0);  // at once: no exit routine, no end stamp, no log block
}

PulmaIkkunanNayttaja AsetaPulmaIkkunanNayttaja(PulmaIkkunanNayttaja nayttaja)
{
    // Returns the old function, so a caller can put it back afterwards.
    return std::exchange(tila().nayttaja, std::move(nayttaja));
}

OhjelmanLopetus AsetaOhjelmanLopetus(OhjelmanLopetus lopetus)
{
    return std::exchange(tila().lopetus, std::move(lopetus));
}

// Returns false without a QApplication, when something throws, or when cmdLopeta was pressed.
// Otherwise true, also when another report is already on screen.
bool NaytaPulmaIkkunassa(const QString& pulmaJaVihjeet, const QString& ohjekysely, const QString& vaihe)
{
    Tila& t = tila();
    // Windows need the application object; a report that comes while another
    // is on screen (a failure in one of the dialog's buttons) is only logged.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return false;
    if (t.naytetaan)
        return true;
    try {
        if (!t.ikkuna)
            t.ikkuna = new frmPulma;
        frmPulma& ikkuna = *t.ikkuna;
        // Clears the flag of the previous report; left set, it would make this one look ended by
        // cmdLopeta too.
        ikkuna.AloitaRaportti();
        ikkuna.lblPulma->setText(pulmaJaVihjeet);
        ikkuna.lblurl->setText(ohjekysely);
        ikkuna.lblVaihe->setText(vaihe);
        // Set again although the constructor did it: the window is reused, and gTyoKansio may have
        // changed since it was loaded.
        ikkuna.lblAppPath->setText(fe_apppath() + QStringLiteral(" , ") + gTyoKansio);

        const int peruttu = gPeruttu;  // the dialog's answer is no answer to the failed routine's caller
        t.naytetaan = true;
        // The destructor runs on a normal return and on an exception alike. If naytetaan stayed
        // true, no later report would reach the screen.
        struct Lopuksi {
            Tila& t;
            int peruttu;
            ~Lopuksi()
            {
                t.naytetaan = false;
                gPeruttu = peruttu;
            }
        } lopuksi{t, peruttu};

        if (t.nayttaja) {
            t.nayttaja(ikkuna);
            // Checked again, since the installed function may have destroyed the window.
            if (t.ikkuna)
                t.ikkuna->hide();
        } else {
            // Without a screen (the offscreen platform) nobody can answer:
            // the dialog closes as if OK were pressed, and the problem goes
            // to the warning output.
            if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
                qWarning("frmPulma: %s", qUtf8Printable(pulmaJaVihjeet));
                // Queued before Show, because the modal Show blocks; the timer fires once events
                // are processed there. With the window as its context, the timer is dropped if the
                // window is destroyed first.
                QTimer::singleShot(0, &ikkuna, [p = QPointer<frmPulma>(&ikkuna)] {
                    if (p && p->isVisible())
                        p->cmdOK_Click();
                });
            }
            ikkuna.Show(vbModal);
        }
        // Evaluated before lopuksi restores gPeruttu and the flag. A window that is gone counts as
        // not ended.
        return !(t.ikkuna && t.ikkuna->Lopetettiin());
    } catch (...) {
        return false;
    }
}
