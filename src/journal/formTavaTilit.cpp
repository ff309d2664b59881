/*
 * Lays out the account rules of an opening-balance import as text fields and carries them between
 * the screen and the file at TavatiliTiedosto(). The constructor fills in a default balance-sheet
 * range and then lets a stored file replace it; AsetaTapa can change the row labels afterwards. OK
 * checks the three required fields, saves, sets gTavaTilitHyvaksytty and closes, in that order,
 * while Peruuta saves nothing.
 */
#include "journal/formTavaTilit.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/lomaketila.h"
#include "common/pulma.h"
#include "journal/tilinavaustoiminnot.h"
#include "platform/forms/kontrollit.h"
#include "platform/forms/vuorovaikutus.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

int gTavaTilitHyvaksytty = 0;

formTavaTilit::formTavaTilit(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("formTavaTilit"));
    setWindowTitle(QStringLiteral("Tilinavaus edellisestä tilikaudesta"));
    // The six rule rows reuse one object name per column, so the index is what tells them apart.
    // The default -1 marks a field that stands alone and gets no index.
    auto teksti = [this](const QString& nimi, int indeksi = -1) {
        auto* t = new QLineEdit(this);
        t->setObjectName(nimi);
        if (indeksi >= 0) AsetaKontrollinIndeksi(t, indeksi);
        return t;
    };
    auto* ruudukko = new QGridLayout;
    ruudukko->addWidget(new QLabel(QStringLiteral("Taseen tilit ovat välillä"), this), 0, 0);
    textTaseTilista = teksti(QStringLiteral("textTaseTilista"));
    ruudukko->addWidget(textTaseTilista, 0, 1);
    ruudukko->addWidget(new QLabel(QStringLiteral("-"), this), 0, 2);
    textTaseTiliin = teksti(QStringLiteral("textTaseTiliin"));
    ruudukko->addWidget(textTaseTiliin, 0, 3);
    ruudukko->addWidget(new QLabel(QStringLiteral("Ed. tilikauden tulos kirjataan tilille"), this), 1, 0);
    textTulosTili = teksti(QStringLiteral("textTulosTili"));
    ruudukko->addWidget(textTulosTili, 1, 1);
    for (int i = 0; i < 6; ++i) {
        lblTilit[i] = new QLabel(QStringLiteral("Tilit"), this);
        ruudukko->addWidget(lblTilit[i], 2 + i, 0);
        textYksityisTililta[i] = teksti(QStringLiteral("textYksityisTililta"), i);
        ruudukko->addWidget(textYksityisTililta[i], 2 + i, 1);
        ruudukko->addWidget(new QLabel(QStringLiteral("avataan tilille"), this), 2 + i, 2);
        textYksityisTilille[i] = teksti(QStringLiteral("textYksityisTilille"), i);
        ruudukko->addWidget(textYksityisTilille[i], 2 + i, 3);
    }
    lblVihje = new QLabel(QStringLiteral("esim. tilit 2600-2699,2800,2900-2999 avataan tilille 2600"), this);
    lblVihje->setObjectName(QStringLiteral("lblVihje"));
    auto* napit = OkPeruutaRivi(this, cmndOK, cmndPeruuta);
    auto* asettelu = new QVBoxLayout(this);
    asettelu->addLayout(ruudukko);
    asettelu->addWidget(lblVihje);
    asettelu->addLayout(napit);
    connect(cmndOK, &QPushButton::clicked, this, &formTavaTilit::cmndOK_Click);
    connect(cmndPeruuta, &QPushButton::clicked, this, &formTavaTilit::cmndPeruuta_Click);

    // Translation comes first so that the debug suffix is added to the translated title. The
    // defaults 1000 and 2999 come before the file is read, so stored values win and the defaults
    // stay when there is no file. The result account has no default.
    Suojaa(960, QString(), QStringLiteral("Form_Load"), [&] {
        KielelleFormi(this);
        if (gDebugTila) setWindowTitle(windowTitle() + QStringLiteral(" - formTavaTilit"));
        textTaseTilista->setText(QStringLiteral("1000"));
        textTaseTiliin->setText(QStringLiteral("2999"));
        if (QFileInfo::exists(TavatiliTiedosto())) se_LueFormi(TavatiliTiedosto(), this);
    });
}

void formTavaTilit::AsetaTapa(bool dos)
{
    // The constructor has already run KielelleFormi, so a label text set here must be translated
    // by itself.
    for (QLabel* l : lblTilit) l->setText(KielelleRuu(dos ? QStringLiteral("Tili") : QStringLiteral("Tilit")));
    lblVihje->setVisible(!dos);
}

void formTavaTilit::cmndOK_Click()
{
    Suojaa(958, QString(), QStringLiteral("cmndOK_Click"), [&] {
        // Order matters: the first blank field gets the message and the focus, and the return
        // leaves the form open with nothing saved. Only blankness is tested, so "abc" passes, and
        // the six rule rows may stay empty.
        const struct {
            QLineEdit* kentta;
            const char* viesti;
        } pakolliset[] = {{textTaseTilista, "Syötä taseen aloittava tilinumero"},
                          {textTaseTiliin, "Syötä taseen päättävä tilinumero"},
                          {textTulosTili, "Syötä tili, jolle tulos kirjataan"}};
        for (const auto& p : pakolliset)
            if (p.kentta->text().trimmed().isEmpty()) {
                MsgBox(KielelleRuu(QString::fromUtf8(p.viesti)));
                p.kentta->setFocus();
                return;
            }
        // Saving comes first: if it throws, the flag is not set to -1 and the form is not
        // accepted.
        se_TallennaFormi(TavatiliTiedosto(), this);
        gTavaTilitHyvaksytty = -1;
        Hyvaksy();
    });
}

void formTavaTilit::cmndPeruuta_Click()
{
    Suojaa(959, QString(), QStringLiteral("cmndPeruuta_Click"), [&] {
        gTavaTilitHyvaksytty = 0;
        Peru();
    });
}
