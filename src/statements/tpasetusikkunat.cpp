/*
 * Builds the settings windows and carries their values between the controls and the setting files.
 * Each constructor lays out the controls, connects OK and cancel, sets the title and then puts the
 * stored values in, so that later steps can rely on named controls. Some windows hand the whole
 * form to se_LueFormi and se_TallennaFormi, while the others go through the functions of
 * tpasetukset. Cancel goes straight to Peru and writes nothing; an OK handler checks typed input
 * where there is any, saves and then calls Hyvaksy.
 */
#include "statements/tpasetusikkunat.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/lomaketila.h"
#include "common/pulma.h"
#include "output/fontit.h"
#include "platform/forms/kontrollit.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/vuorovaikutus.h"
#include "statements/tpasetukset.h"
#include "statements/tpsivu.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The text is set for buttons alone, which covers check boxes and radio buttons. The test has to
// be if constexpr because QListWidget has no setText and the call would not compile for it; for
// other controls teksti is ignored. The parent owns the new control.
template <class T>
T* nimetty(QWidget* vanhempi, const char* nimi, const QString& teksti = QString())
{
    T* w = new T(vanhempi);
    w->setObjectName(QString::fromLatin1(nimi));
    if constexpr (std::is_base_of_v<QAbstractButton, T>) w->setText(teksti);
    return w;
}

// Call this after the controls have been created, since KielelleFormi is given the whole window to
// translate. The debug suffix is added after the translation, so the title is looked up without
// the object name in it.
void Otsikko(QWidget* w, const char* nimi, const QString& otsikko, bool kaanna = true)
{
    w->setObjectName(QString::fromLatin1(nimi));
    w->setWindowTitle(otsikko);
    if (kaanna) KielelleFormi(w);
    if (gDebugTila) w->setWindowTitle(w->windowTitle() + QStringLiteral(" - ") + QString::fromLatin1(nimi));
}

// A frame of two option buttons.
QGroupBox* Valinnat(QWidget* w, QVBoxLayout* a, const QString& otsikko, QRadioButton*& ei, QRadioButton*& kylla,
                    const QString& eiTeksti, const QString& kyllaTeksti)
{
    auto* kehys = new QGroupBox(otsikko, w);
    auto* k = new QVBoxLayout(kehys);
    // Both buttons get the frame as their parent, which makes Qt treat them as one exclusive
    // group. Neither is checked here: the calling constructor must choose one after this returns.
    // The frame is returned so that a caller can add more controls to it.
    ei = nimetty<QRadioButton>(kehys, "optEi", eiTeksti);
    kylla = nimetty<QRadioButton>(kehys, "optKylla", kyllaTeksti);
    k->addWidget(ei);
    k->addWidget(kylla);
    a->addWidget(kehys);
    return kehys;
}

}  // namespace

formTpSaraOtsikot::formTpSaraOtsikot(QWidget* parent) : Lomake(parent)
{
    auto* a = new QVBoxLayout(this);
    auto* kehys = new QGroupBox(QStringLiteral("otetaan sarakkeiden otsikot"), this);
    auto* k = new QVBoxLayout(kehys);
    optTilikaudenNimesta = nimetty<QRadioButton>(kehys, "optTilikaudenNimesta", QStringLiteral("tositteiden päivämääristä"));
    optViimeksiKaytetyt = nimetty<QRadioButton>(kehys, "optViimeksiKaytetyt", QStringLiteral("viimeksi käytetyt"));
    k->addWidget(optTilikaudenNimesta);
    k->addWidget(optViimeksiKaytetyt);
    a->addWidget(kehys);
    chkHuomautaJosPvmEiTunnistu = nimetty<QCheckBox>(
        this, "chkHuomautaJosPvmEiTunnistu", QStringLiteral("Huomauta, jos otsikoita ei muodosteta, koska pvm ei tunnistu"));
    a->addWidget(chkHuomautaJosPvmEiTunnistu);
    a->addLayout(OkPeruutaRivi(this, cmndOK, cmndPeruuta));
    connect(cmndOK, &QPushButton::clicked, this, &formTpSaraOtsikot::cmndOK_Click);
    connect(cmndPeruuta, &QPushButton::clicked, this, &Lomake::Peru);
    Otsikko(this, "formTpSaraOtsikot", QStringLiteral("Otsikot tilinpäätöstulosteisiin"));
    (SaraotsikotTilikaudesta() ? optTilikaudenNimesta : optViimeksiKaytetyt)->setChecked(true);
    // Comes after the default choice above, so that whatever se_LueFormi restores from the file
    // takes precedence over it.
    se_LueFormi(TpOtsikotTiedosto(), this);
}

void formTpSaraOtsikot::cmndOK_Click()
{
    // The window closes only when the save reports success; otherwise it stays open with the
    // user's choices intact.
    if (se_TallennaFormi(TpOtsikotTiedosto(), this)) Hyvaksy();
}

formTsltaseFontti::formTsltaseFontti(QWidget* parent) : Lomake(parent)
{
    auto* a = new QVBoxLayout(this);
    a->addWidget(new QLabel(QStringLiteral("Kirjasintyyppi on sama kuin normaalitekstillä. Ohjelma valitsee sopivan "
                                           "kirjasinkoon. Halutessasi voit muuttaa ohjelman valitsemaa kirjasinkokoa."),
                            this));
    auto* rivi = new QHBoxLayout;
    rivi->addWidget(new QLabel(QStringLiteral("Kirjasinkoko = ohjelman ehdotus"), this));
    listMuutos = nimetty<QListWidget>(this, "listMuutos");
    listMuutos->addItems(TslTaseMuutokset());
    rivi->addWidget(listMuutos);
    rivi->addWidget(new QLabel(QStringLiteral("yksikköä"), this));
    a->addLayout(rivi);
    a->addLayout(OkPeruutaRivi(this, cmndOK, cmndPeruuta));
    connect(cmndOK, &QPushButton::clicked, this, &formTsltaseFontti::cmndOK_Click);
    connect(cmndPeruuta, &QPushButton::clicked, this, &Lomake::Peru);
    Otsikko(this, "formTsltaseFontti", QStringLiteral("Tuloslaskelman ja taseen kirjasinkoko"));
    // A stored step outside the list shows "+0".
    const int rivi0 = gTslTaseFonttiMuutos + 4;
    // Row 0 is "-4" and row 8 is "+4", so the row is the step plus 4: a step of -1 selects row 3.
    // A step of 7 would give row 11, beyond the 9 items, and row 4 is selected instead.
    listMuutos->setCurrentRow(rivi0 >= 0 && rivi0 < listMuutos->count() ? rivi0 : 4);
}

void formTsltaseFontti::cmndOK_Click()
{
    // With no item selected the step is stored as 0. Suojaa reports a failure as false, and the
    // pointer is then restored; the window closes in both cases, so the code after the guard must
    // not assume that the step was stored.
    const bool ok = Suojaa(466, QString(), QStringLiteral("cmndOK_Click"), [&] {
        const QListWidgetItem* kohta = listMuutos->currentItem();
        TallennaTslTaseFonttiMuutos(kohta ? TslTaseMuutosArvo(kohta->text()) : 0);
    });
    if (!ok) PalautaOsoitin();
    Hyvaksy();
}

frmFonttiMuita::frmFonttiMuita(QWidget* parent) : Lomake(parent)
{
    auto* a = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    f->addRow(QString(), new QLabel(QStringLiteral("Kirjasinkoko"), this));
    txtSivunumero = nimetty<QLineEdit>(this, "txtSivunumero");
    txtToslajiOtsPvkssa = nimetty<QLineEdit>(this, "txtToslajiOtsPvkssa");
    txtPaakirjanTiliotsikot = nimetty<QLineEdit>(this, "txtPaakirjanTiliotsikot");
    f->addRow(QStringLiteral("Sivunumero"), txtSivunumero);
    f->addRow(QStringLiteral("Tositelajin otsikko päiväkirjassa"), txtToslajiOtsPvkssa);
    f->addRow(QStringLiteral("Pääkirjan tiliotsikot"), txtPaakirjanTiliotsikot);
    a->addLayout(f);
    a->addLayout(OkPeruutaRivi(this, cmdOK, cmdPeruuta, QStringLiteral("cmdOK"), QStringLiteral("cmdPeruuta")));
    connect(cmdOK, &QPushButton::clicked, this, &frmFonttiMuita::cmdOK_Click);
    connect(cmdPeruuta, &QPushButton::clicked, this, &Lomake::Peru);
    Otsikko(this, "frmFonttiMuita", QStringLiteral("Kirjasinkoon määrityksiä"), false);
    // The tags repeat the object names and are set before se_LueFormi runs, so the controls
    // already carry them when the file is read.
    for (QLineEdit* e : {txtSivunumero, txtToslajiOtsPvkssa, txtPaakirjanTiliotsikot})
        AsetaKontrollinTag(e, e->objectName());
    se_LueFormi(FonttiMuitaTiedosto(), this);
    // Defaults go in after the file has been read and only into fields still empty. A stored "0"
    // is not empty and therefore stays 0.
    if (txtSivunumero->text().isEmpty()) txtSivunumero->setText(QStringLiteral("14"));
    if (txtToslajiOtsPvkssa->text().isEmpty()) txtToslajiOtsPvkssa->setText(QStringLiteral("12"));
    if (txtPaakirjanTiliotsikot->text().isEmpty()) txtPaakirjanTiliotsikot->setText(QStringLiteral("12"));
}

void frmFonttiMuita::cmdOK_Click()
{
    // All three fields are checked before anything is written, so one bad value leaves the file as
    // it was. The first bad field gets the focus and the window stays open. An empty field is
    // refused too, as are "12,5" and "41".
    for (QLineEdit* e : {txtSivunumero, txtToslajiOtsPvkssa, txtPaakirjanTiliotsikot})
        if (!KirjasinkokoMuita(e->text())) {
            MsgBox(QStringLiteral("Syötä kirjasinkooksi jokin kokonaisluku väliltä 0 ... 40"));
            e->setFocus();
            return;
        }
    if (se_TallennaFormi(FonttiMuitaTiedosto(), this)) Hyvaksy();
}

formSivunumerot::formSivunumerot(QWidget* parent) : Lomake(parent)
{
    auto* a = new QVBoxLayout(this);
    auto* kehys = Valinnat(this, a, QStringLiteral("Tulostetaanko sivunumerot tilinpäätökseen?"), optEi, optKylla,
                           QStringLiteral("&ei"), QStringLiteral("&kyllä, ensimmäinen sivu saa numeron"));
    textEkanSivunNumero = nimetty<QLineEdit>(kehys, "textEkanSivunNumero");
    // The number field goes inside the frame, right below the "kyllä" button whose text it
    // completes.
    kehys->layout()->addWidget(textEkanSivunNumero);
    a->addLayout(OkPeruutaRivi(this, cmndOK, cmndPeruuta));
    connect(cmndOK, &QPushButton::clicked, this, &formSivunumerot::cmndOK_Click);
    connect(cmndPeruuta, &QPushButton::clicked, this, &Lomake::Peru);
    Otsikko(this, "formSivunumerot", QStringLiteral("Tuloslaskelman ja taseen tulostus"));
    (KyllaAsetus(SivunumeroTiedosto()) ? optKylla : optEi)->setChecked(true);
}

void formSivunumerot::cmndOK_Click()
{
    // The number is checked whichever button is chosen, so unusable text stops the save even with
    // "ei". An empty field passes. Both values are written together, because TallennaSivunumerot
    // does no checking of its own.
    if (!KelpaaSivunumeroksi(textEkanSivunNumero->text())) {
        MsgBox(KielelleRuu(QStringLiteral("Syötä ensimmäisen sivun numeroksi kokonaisluku.")), vbExclamation);
        textEkanSivunNumero->setFocus();
        return;
    }
    TallennaSivunumerot(optKylla->isChecked(), textEkanSivunNumero->text());
    Hyvaksy();
}

formRahaots::formRahaots(QWidget* parent) : Lomake(parent)
{
    auto* a = new QVBoxLayout(this);
    Valinnat(this, a, QStringLiteral("Tulostetaanko paperille rahayksikkö?"), optEi, optKylla, QStringLiteral("Ei"),
             QStringLiteral("Kyllä"));
    a->addLayout(OkPeruutaRivi(this, cmndOK, cmndPeruuta));
    connect(cmndOK, &QPushButton::clicked, this, &formRahaots::cmndOK_Click);
    connect(cmndPeruuta, &QPushButton::clicked, this, &Lomake::Peru);
    Otsikko(this, "formRahaots", QStringLiteral("Rahayksikkö paperitulosteisiin"));
    (KyllaAsetus(RahaotsTiedosto()) ? optKylla : optEi)->setChecked(true);
}

void formRahaots::cmndOK_Click()
{
    // The writer returns no result, so unlike the windows saved with se_TallennaFormi this one
    // closes without testing for success.
    TallennaKyllaAsetus(RahaotsTiedosto(), optKylla->isChecked());
    Hyvaksy();
}

frmMaaritaSivunumero::frmMaaritaSivunumero(QWidget* parent) : Lomake(parent)
{
    auto* a = new QVBoxLayout(this);
    chkEiSivunumeroa = nimetty<QCheckBox>(this, "chkEiSivunumeroa",
                                          QStringLiteral("Ei tulosteta sivunumeroa tulosteiden alatunnisteisiin"));
    a->addWidget(chkEiSivunumeroa);
    a->addLayout(OkPeruutaRivi(this, cmdOK, cmdPeruuta, QStringLiteral("cmdOK"), QStringLiteral("cmdPeruuta")));
    connect(cmdOK, &QPushButton::clicked, this, &frmMaaritaSivunumero::cmdOK_Click);
    connect(cmdPeruuta, &QPushButton::clicked, this, &Lomake::Peru);
    Otsikko(this, "frmMaaritaSivunumero", QStringLiteral("Sivunumeron tulostuminen"), false);
    // Read last, when the check box has its object name and the window its title; the box keeps
    // its unchecked Qt default if nothing is restored.
    se_LueFormi(SivukaikTiedosto(), this);
}

void frmMaaritaSivunumero::cmdOK_Click()
{
    if (se_TallennaFormi(SivukaikTiedosto(), this)) Hyvaksy();
}
