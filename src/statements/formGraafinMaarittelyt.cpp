/*
 * Lets the user edit the look of one open graph. The constructor builds and connects the controls,
 * after which Form_Load finds the graph by the number in gMaariteltavaGraafi and copies its
 * properties into them; the caller must therefore set that number before creating the dialog. OK
 * copies the controls back and redraws. Handlers run through Yrita, which turns an exception into
 * a message, and reach the graph through Graafi, which throws when there is none.
 */
#include "statements/formGraafinMaarittelyt.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/luvut.h"
#include "common/pulma.h"
#include "platform/forms/ikkunat.h"
#include "platform/forms/vuorovaikutus.h"
#include "statements/grafGraafi.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Returns the same pointer with its own type, so that a control can be created, named and stored
// in its field in one expression.
template <class T>
T* Nimetty(T* w, const char* nimi)
{
    w->setObjectName(QString::fromLatin1(nimi));
    return w;
}

// `kehys` becomes the button's parent, and Qt makes radio buttons with the same parent exclude
// each other. The group box passed here therefore decides which buttons form one choice.
QRadioButton* Valinta(QWidget* kehys, QBoxLayout* asettelu, const char* nimi, const QString& teksti)
{
    auto* v = Nimetty(new QRadioButton(teksti, kehys), nimi);
    asettelu->addWidget(v);
    return v;
}

// A value as the axis boxes show it: a non-negative number with a leading blank.
QString AkselinArvo(double arvo)
{
    const QString t = LukuTekstina(arvo);
    return arvo >= 0 ? QLatin1Char(' ') + t : t;
}

}  // namespace

formGraafinMaarittelyt::formGraafinMaarittelyt(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("formGraafinMaarittelyt"));
    setWindowTitle(QStringLiteral("Graafin määrittelyt"));
    auto* asettelu = new QVBoxLayout(this);

    auto* tekstit = new QFormLayout;
    textOtsikko = Nimetty(new QLineEdit(this), "textOtsikko");
    textPystyteksti = Nimetty(new QLineEdit(this), "textPystyteksti");
    textVaakateksti = Nimetty(new QLineEdit(this), "textVaakateksti");
    tekstit->addRow(QStringLiteral("Otsikko"), textOtsikko);
    tekstit->addRow(QStringLiteral("Pystyteksti"), textPystyteksti);
    tekstit->addRow(QStringLiteral("Vaakateksti"), textVaakateksti);
    asettelu->addLayout(tekstit);

    auto* tyyppi = Nimetty(new QGroupBox(QStringLiteral("Tyyppi"), this), "SSFrame1");
    auto* t = new QVBoxLayout(tyyppi);
    optiViiva = Valinta(tyyppi, t, "optiViiva", QStringLiteral("Viiva"));
    opti2Dpylvas = Valinta(tyyppi, t, "opti2Dpylvas", QStringLiteral("Pylväs, 2-ulotteinen"));
    opti3Dpylvas = Valinta(tyyppi, t, "opti3Dpylvas", QStringLiteral("Pylväs, 3-ulotteinen"));
    asettelu->addWidget(tyyppi);

    auto* vali = Nimetty(new QGroupBox(QStringLiteral("Pystyakselin vaihteluväli"), this), "SSFrame2");
    auto* v = new QVBoxLayout(vali);
    optiNollaMukana = Valinta(vali, v, "optiNollaMukana", QStringLiteral("Aina 0 mukana"));
    optiPienimmastaSuurimpaan = Valinta(vali, v, "optiPienimmastaSuurimpaan", QStringLiteral("Pienimmästä suurimpaan"));
    auto* arvosta = new QHBoxLayout;
    // Placed in a nested row, but its parent is still the group box `vali`, so it excludes the two
    // buttons above it. Another parent would let two ranges be chosen at once.
    optiArvostaArvoon = Nimetty(new QRadioButton(QStringLiteral("Arvosta"), vali), "optiArvostaArvoon");
    textArvosta = Nimetty(new QLineEdit(vali), "textArvosta");
    textArvoon = Nimetty(new QLineEdit(vali), "textArvoon");
    arvosta->addWidget(optiArvostaArvoon);
    arvosta->addWidget(textArvosta);
    arvosta->addWidget(Nimetty(new QLabel(QStringLiteral("arvoon"), vali), "lblArvoon"));
    arvosta->addWidget(textArvoon);
    v->addLayout(arvosta);
    asettelu->addWidget(vali);

    auto* apuviivat = Nimetty(new QGroupBox(QStringLiteral("Apuviivat"), this), "SSFrame3");
    auto* a = new QVBoxLayout(apuviivat);
    chkVaakasuoraan = Nimetty(new QCheckBox(QStringLiteral("Vaakasuoraan"), apuviivat), "chkVaakasuoraan");
    chkPystysuoraan = Nimetty(new QCheckBox(QStringLiteral("Pystysuoraan"), apuviivat), "chkPystysuoraan");
    a->addWidget(chkVaakasuoraan);
    a->addWidget(chkPystysuoraan);
    asettelu->addWidget(apuviivat);

    // OkPeruutaRivi creates the two buttons and sets the fields, so their captions and connections
    // can only follow it.
    asettelu->addLayout(OkPeruutaRivi(this, cmndOK, cmndPeruuta));
    cmndOK->setText(QStringLiteral("OK"));
    cmndPeruuta->setText(QStringLiteral("Peruuta"));
    connect(cmndOK, &QPushButton::clicked, this, &formGraafinMaarittelyt::cmndOK_Click);
    connect(cmndPeruuta, &QPushButton::clicked, this, &formGraafinMaarittelyt::cmndPeruuta_Click);
    // Typing a range bound chooses the user's range.
    const auto omaVali = [this] { Yrita([this] { optiArvostaArvoon->setChecked(true); }); };
    connect(textArvosta, &QLineEdit::textChanged, this, omaVali);
    connect(textArvoon, &QLineEdit::textChanged, this, omaVali);

    // Run through Yrita so that a missing graph gives a message and the constructor still
    // completes.
    Yrita([this] { Form_Load(); });
}

// Catches every exception, because none may escape from a slot into Qt's event loop. What the
// handler did before the failure is not undone.
void formGraafinMaarittelyt::Yrita(const std::function<void()>& kasittelija)
{
    try {
        kasittelija();
    } catch (...) {
        MsgBox(VirheKiinniOtetusta(std::current_exception()).viesti, vbExclamation);
    }
}

grafGraafi& formGraafinMaarittelyt::Graafi() const
{
    // graafi_ is a QPointer and turns null when the graph is destroyed, so this check covers both
    // a graph that was never found and one that has gone since.
    if (!graafi_) throw Virhe(virhe::ObjektiPuuttuu, QStringLiteral("Graafin ikkuna ei ole auki."));
    return *graafi_;
}

void formGraafinMaarittelyt::Form_Load()
{
    KielelleFormi(this);
    if (gDebugTila) setWindowTitle(windowTitle() + QStringLiteral(" - formGraafinMaarittelyt"));
    // A number other than 1 or 2 gives an empty name. The lookup is then skipped, graafi_ stays
    // null and Graafi throws below, before the fields are filled.
    const QString ikkuna = gMaariteltavaGraafi == 1   ? QStringLiteral("formGraafi1")
                           : gMaariteltavaGraafi == 2 ? QStringLiteral("formGraafi2")
                                                      : QString();
    if (QWidget* w = ikkuna.isEmpty() ? nullptr : LadattuIkkuna(ikkuna))
        graafi_ = w->findChild<grafGraafi*>(QStringLiteral("grafGraafi"));
    const grafGraafi& g = Graafi();

    textOtsikko->setText(g.GraphTitle);
    textPystyteksti->setText(g.LeftTitle);
    textVaakateksti->setText(g.BottomTitle);
    // GridStyle is a sum: 1 for horizontal lines, 2 for vertical ones, so 3 ticks both boxes.
    // cmndOK_Click puts it together the same way.
    chkVaakasuoraan->setChecked(g.GridStyle == 1 || g.GridStyle == 3);
    chkPystysuoraan->setChecked(g.GridStyle == 2 || g.GridStyle == 3);
    if (g.GraphType == grafGraafi::Pylvas2D) opti2Dpylvas->setChecked(true);
    else if (g.GraphType == grafGraafi::Pylvas3D) opti3Dpylvas->setChecked(true);
    else if (g.GraphType == grafGraafi::Viiva) optiViiva->setChecked(true);
    // A style outside 0 to 2 leaves the bounds empty and no range chosen.
    if (g.YAxisStyle >= 0 && g.YAxisStyle <= 2) {
        // The bounds must be filled before the range button is set: changing their text fires
        // textChanged, which chooses optiArvostaArvoon. In the opposite order a stored style 0 or
        // 1 would be shown as the user's own range.
        textArvosta->setText(AkselinArvo(g.YAxisMin));
        textArvoon->setText(AkselinArvo(g.YAxisMax));
        (g.YAxisStyle == 0   ? optiNollaMukana
         : g.YAxisStyle == 1 ? optiPienimmastaSuurimpaan
                             : optiArvostaArvoon)
            ->setChecked(true);
    }
}

void formGraafinMaarittelyt::cmndOK_Click()
{
    Yrita([this] {
        grafGraafi& g = Graafi();
        // Both bounds are read before the graph is touched, so a failure here leaves it as it was.
        // They are stored below whichever range is chosen.
        const double ala = Val(textArvosta->text());
        const double yla = Val(textArvoon->text());
        g.GraphTitle = textOtsikko->text();
        g.LeftTitle = textPystyteksti->text();
        g.BottomTitle = textVaakateksti->text();
        g.GridStyle = (chkVaakasuoraan->isChecked() ? 1 : 0) + (chkPystysuoraan->isChecked() ? 2 : 0);
        // With no type chosen, the graph becomes a line; in the same way, with neither of the
        // first two ranges chosen, the style becomes 2.
        g.GraphType = opti2Dpylvas->isChecked()   ? grafGraafi::Pylvas2D
                      : opti3Dpylvas->isChecked() ? grafGraafi::Pylvas3D
                                                  : grafGraafi::Viiva;
        g.YAxisStyle = optiNollaMukana->isChecked() ? 0 : optiPienimmastaSuurimpaan->isChecked() ? 1 : 2;
        g.YAxisMin = ala;
        g.YAxisMax = yla;
        // Set to 10 at each OK; the dialog has no field for it.
        g.YAxisTicks = 10;
        // Drawn before the dialog is accepted: if drawing throws, Hyvaksy is not reached and the
        // user can correct the values.
        g.DrawMode(grafGraafi::Piirra);
        Hyvaksy();
    });
}

void formGraafinMaarittelyt::cmndPeruuta_Click()
{
    // The controls write nothing to the graph before OK, so there is nothing to restore here.
    Yrita([this] { Peru(); });
}
