/*
 * Builds the about box: heading, version, a short text, two labels that start hidden, a two-column
 * grid of web and support buttons, and the close button. The constructor does everything in order,
 * controls first and then a guarded load step that translates the form and fills in the version.
 * The grid buttons call shared routines directly, while the close button ends the dialog through
 * Hyvaksy.
 */
#include "shell/formTietoja.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/pulma.h"
#include "common/tukityokalut.h"
#include "platform/forms/kontrollit.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

formTietoja::formTietoja(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("formTietoja"));
    setWindowTitle(QStringLiteral("Tietoja Tamlor Kirjanpidosta"));
    auto* v = new QVBoxLayout(this);
    auto* otsikko = LuoKontrolli<QLabel>(this, QStringLiteral("Label1"));
    otsikko->setText(QStringLiteral("TAMLOR KIRJANPITO"));
    QFont f = otsikko->font();
    f.setPointSize(f.pointSize() + 6);
    f.setBold(true);
    otsikko->setFont(f);
    v->addWidget(otsikko);
    lablVersio = LuoKontrolli<QLabel>(this, QStringLiteral("lablVersio"));
    v->addWidget(lablVersio);
    auto* yhteys = LuoKontrolli<QLabel>(this, QStringLiteral("Label2"));
    yhteys->setText(QStringLiteral("Kirjanpito-ohjelma suomalaiseen kahdenkertaiseen kirjanpitoon.\n"
                                   "Tuki ja päivitykset: katso ohjelman tukisivut."));
    v->addWidget(yhteys);
    lblPilvi = LuoKontrolli<QLabel>(this, QStringLiteral("lblPilvi"));
    lblPilvi->setText(QStringLiteral("Pilvi mc"));
    lblPilvi->setVisible(false);
    v->addWidget(lblPilvi);
    lblViesti = LuoKontrolli<QLabel>(this, QStringLiteral("lblViesti"));
    lblViesti->setVisible(false);
    v->addWidget(lblViesti);

    auto* napit = new QGridLayout;
    // A new button needs only a new row. The action is a plain function pointer, so its lambda
    // cannot capture anything, the dialog included; an action that needs the dialog must be
    // connected separately, as cmndOK is.
    const struct {
        const char* nimi;
        const char* teksti;
        void (*toiminto)();
    } taulu[] = {
        {"cmdVuosipvSivut", "&Vuosipäivitussivut", [] { se_AvaaUrl(fe_NettiOsoite(nettiosoite::Vuosipaivitys)); }},
        {"cmdPaivitaNetista", "&Päivitä ohjelma", [] { se_AvaaNettipalvelu(1); }},
        {"cmdOhjekirja", "pdf-&ohjekirja", [] { se_AvaaNettipalvelu(3); }},
        {"cmdMuutoshistoria", "Muutos&historia", [] { se_AvaaNettipalvelu(4); }},
        {"cmdTukisivu", "&Tukisivut", [] { se_AvaaNettipalvelu(0); }},
        {"cmdYmparistotietoja", "&Ympäristötietoja", [] { se_NaytaMaaAsetukset(); }},
        {"cmdRizaziv", "&etäTamlor", [] { sremo_KaynnistaAsenna(1); }},
    };
    int i = 0;
    for (const auto& n : taulu) {
        auto* b = LuoKontrolli<QPushButton>(this, QString::fromLatin1(n.nimi));
        b->setText(QString::fromUtf8(n.teksti));
        connect(b, &QPushButton::clicked, this, n.toiminto);
        // Fills the grid row by row, two to a row: the third button (i = 2) goes to row 1, column
        // 0, and the seventh (i = 6) stands alone in row 3.
        napit->addWidget(b, i / 2, i % 2);
        ++i;
    }
    v->addLayout(napit);
    cmndOK = LuoKontrolli<QPushButton>(this, QStringLiteral("cmndOK"));
    cmndOK->setText(QStringLiteral("&Sulje"));
    cmndOK->setDefault(true);
    v->addWidget(cmndOK);
    connect(cmndOK, &QPushButton::clicked, this, [this] {
        Suojaa(1069, QStringLiteral("frmTietoja"), QStringLiteral("cmndOK_Click"), [&] { Hyvaksy(); });
    });

    // Runs last because KielelleFormi needs the finished controls. The debug suffix and the
    // version are added after it, so the object name and gVersio are joined to texts already
    // translated and are not part of what it handles.
    Suojaa(1902, QStringLiteral("frmTietoja"), QStringLiteral("Form_Load"), [&] {
        KielelleFormi(this);
        if (gDebugTila)
            setWindowTitle(windowTitle() + QStringLiteral(" - ") + objectName());
        setMinimumWidth(TwipeistaPikseleiksi(5385));
        lablVersio->setText(KielelleRuu(QStringLiteral("Versio ")) + gVersio);
    });
}
