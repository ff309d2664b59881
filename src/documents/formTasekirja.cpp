/*
 * Lets the user edit the opening and closing documents of a company's statement book in a word
 * processor, and from there reach the two-period comparison and a list of model addresses. The
 * constructor builds the window and then fills it in layers: the company's saved fields, the
 * shared word processor over them, a check that empties paths foreign to the company, and default
 * names for the parts left empty. Both edit buttons go through muokkaa, which can create a missing
 * part from a chosen model before handing it on. The settings are written back in
 * cmndPoistu_Click, the fields to the company's file and the program to the shared one.
 */
#include "documents/formTasekirja.h"

#include "common/asetukset.h"
#include "common/globals.h"
#include "common/kaannos.h"
#include "common/lomaketila.h"
#include "common/pulma.h"
#include "common/tiedostovalinnat.h"
#include "common/ulkoisetohjelmat.h"
#include "company/tallennetutpolut.h"
#include "company/yritysovi.h"
#include "journal/istunto.h"
#include "platform/forms/toiminnot.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/system/jarjestelma.h"
#include "platform/system/kirjoituskohde.h"
#include "platform/system/tekstitiedosto.h"
#include "platform/system/tiedostotoimet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {
// The same file name as in TasekirjanOhjelmaTiedosto; the folder alone keeps the two apart. The
// folder and the name are joined as they are, so gTyoKansio has to end in a separator.
QString YrityksenAsetukset() { return gTyoKansio + QStringLiteral("tasekrja.oma"); }

// A missing file, or a folder of that name, gives an empty list, so the constructor can take
// value(0) and mid(1) without a test of its own.
QStringList Rivit(const QString& polku)
{
    return QFileInfo(polku).isFile() ? LueRivit(polku) : QStringList();
}

// Returns the pointer it was given, so a control is created, named and stored in one expression. T
// keeps the concrete type and the member needs no cast.
template <typename T>
T* Nimetty(T* w, const char* nimi)
{
    w->setObjectName(QString::fromLatin1(nimi));
    return w;
}
}  // namespace

QString TasekirjanOhjelmaTiedosto() { return gJuurenPolku + QStringLiteral("tasekrja.oma"); }

// For an open database "kausi27.vara.db" the section before the first dot is "kausi27", so `loppu`
// "_x.odt" gives "kausi27_x.odt" in gTyoKansio. With no open session the name is empty and the
// file is called by `loppu` alone.
QString TasekirjanOsa(const QString& loppu)
{
    const Kirjanpitoistunto* i = AvoinIstunto();
    const QString nimi = i ? QFileInfo(i->Polku()).fileName() : QString();
    return gTyoKansio + nimi.section(QLatin1Char('.'), 0, 0) + loppu;
}

// The model's ending is lowered because it is written into the new name; the part's own is kept as
// typed, since its length tells how much to cut.
QString TasekirjanOsaMallinMuotoon(const QString& osa, const QString& malli)
{
    const QString tarkenne = QFileInfo(malli).suffix().toLower();
    const QString oma = QFileInfo(osa).suffix();
    static const QStringList tekstit{QStringLiteral("odt"), QStringLiteral("doc"), QStringLiteral("docx"),
                                     QStringLiteral("rtf"), QStringLiteral("txt")};
    // The part keeps its name when the model has no ending, when its own ending is not in the
    // list, or when the two differ in letter case alone: "alku.ODT" with "malli.odt" stays
    // "alku.ODT".
    if (tarkenne.isEmpty() || !tekstit.contains(oma, Qt::CaseInsensitive) || oma.compare(tarkenne, Qt::CaseInsensitive) == 0)
        return osa;
    // suffix() leaves out the dot, so the dot survives the cut: "alku.odt" less 3 characters is
    // "alku.", and a model "Malli.DOCX" makes it "alku.docx".
    return osa.chopped(oma.size()) + tarkenne;
}

QString TasemallitTiedosto() { return gJuurenPolku + QStringLiteral("tasemallit.oma"); }

formTasekirja::formTasekirja(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("formTasekirja"));
    setWindowTitle(QStringLiteral("Tilinpäätöksen tulostaminen (ent. Tasekirja)"));
    auto* a = new QVBoxLayout(this);
    a->addWidget(new QLabel(QStringLiteral("Vanha tapa, jolla voit ohjelmasta käsin käynnistää tekstinkäsittelyn. "
                                           "Kirjoita kuitenkin omat paremmat tekstit:"),
                            this));
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Käytettävän tekstinkäsittelyohjelman polku ja nimi"), this), 0, 0);
    textTeksturi = Nimetty(new QLineEdit(this), "textTeksturi");
    g->addWidget(textTeksturi, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Vinkki: Jos jätät tämän tekstikentän tyhjäksi, tilinpäätös käynnistyy "
                                           "tiedostonnimen tarkenteen mukaiseen tekstinkäsittelyohjelmaan."),
                            this),
                 1, 0, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Kansilehti ja toimintakertomus ovat tiedostossa"), this), 2, 0);
    textAlkuosa = Nimetty(new QLineEdit(this), "textAlkuosa");
    g->addWidget(textAlkuosa, 2, 1);
    cmndMuokkaaAlkuosa = Nimetty(new QPushButton(QStringLiteral("Muokkaa ja tulosta..."), this), "cmndMuokkaaAlkuosa");
    g->addWidget(cmndMuokkaaAlkuosa, 2, 2);
    g->addWidget(new QLabel(QStringLiteral("Liitetiedot ovat tiedostossa"), this), 3, 0);
    textLoppuosa = Nimetty(new QLineEdit(this), "textLoppuosa");
    g->addWidget(textLoppuosa, 3, 1);
    cmndMuokkaaLoppuosa = Nimetty(new QPushButton(QStringLiteral("Muokkaa ja tulosta..."), this), "cmndMuokkaaLoppuosa");
    g->addWidget(cmndMuokkaaLoppuosa, 3, 2);
    a->addLayout(g);
    cmndKaksiRinnan = Nimetty(
        new QPushButton(QStringLiteral("Tulosta tuloslaskelma ja tase kaksi kautta rinnan..."), this), "cmndKaksiRinnan");
    a->addWidget(cmndKaksiRinnan);
    cmdAvaaTasekirjamalleja = Nimetty(new QPushButton(this), "cmdAvaaTasekirjamalleja");
    a->addWidget(cmdAvaaTasekirjamalleja);
    cmndPoistu = Nimetty(new QPushButton(QStringLiteral("Poistu"), this), "cmndPoistu");
    a->addWidget(cmndPoistu);

    connect(cmndMuokkaaAlkuosa, &QPushButton::clicked, this, &formTasekirja::cmndMuokkaaAlkuosa_Click);
    connect(cmndMuokkaaLoppuosa, &QPushButton::clicked, this, &formTasekirja::cmndMuokkaaLoppuosa_Click);
    connect(cmndKaksiRinnan, &QPushButton::clicked, this, &formTasekirja::cmndKaksiRinnan_Click);
    connect(cmdAvaaTasekirjamalleja, &QPushButton::clicked, this, &formTasekirja::cmdAvaaTasekirjamalleja_Click);
    connect(cmndPoistu, &QPushButton::clicked, this, &formTasekirja::cmndPoistu_Click);

    KielelleFormi(this);
    // Added after KielelleFormi, so the form's name goes after whatever title that call leaves.
    if (gDebugTila) setWindowTitle(windowTitle() + QStringLiteral(" - formTasekirja"));
    // Has to come before the lines below, which overrule it: the program box is filled from the
    // shared file and the part paths are checked. Read later, the company's stored values would
    // cover both.
    se_LueFormi(YrityksenAsetukset(), this);
    // The word processor is shared by the companies; empty opens a part
    // with the desktop's program for its type.
    textTeksturi->setText(Rivit(TasekirjanOhjelmaTiedosto()).value(0));
    // The word processor is the main user's to choose (asetukset.h).
    textTeksturi->setEnabled(KaynnistyksenEste(QString()).isEmpty());
    // The parts' paths are kept in the company's settings, which every user
    // with rights to the company may write: a part is a file of this
    // company, and one that is not is emptied, so the period's own part
    // takes its place.
    TyhjennaVieraatPolut(gYritysKansio, {{textAlkuosa, TallennetunPolunKaytto::Kirjoitus},
                                         {textLoppuosa, TallennetunPolunKaytto::Kirjoitus}});
    // A box is empty here because nothing was saved or because the check above emptied it, so the
    // defaults have to come after that check.
    if (textAlkuosa->text().isEmpty()) textAlkuosa->setText(TasekirjanOsa(QStringLiteral("_tilinpäätöksen_alkuosa.odt")));
    if (textLoppuosa->text().isEmpty())
        textLoppuosa->setText(TasekirjanOsa(QStringLiteral("_tilinpäätöksen_loppuosa.odt")));

    // The two periods side by side need the comparison statement's actions.
    cmndKaksiRinnan->setEnabled(OnToiminto(QStringLiteral("formTpVertailu")));
    // Without the file the list is empty, value(0) and mid(1) are empty too, and the button ends
    // up hidden.
    const QStringList mallit = Rivit(TasemallitTiedosto());
    osoitteet_ = mallit.mid(1);
    // A null QString compares equal to an empty one, so this drops the empty lines. A file with a
    // caption and no addresses thus hides the button as well.
    osoitteet_.removeAll(QString());
    // Set after KielelleFormi, so the caption stands as the file gives it.
    cmdAvaaTasekirjamalleja->setText(mallit.value(0));
    cmdAvaaTasekirjamalleja->setVisible(!osoitteet_.isEmpty());
}

// Works in stages, any of which may end it: the path is approved, a missing part is copied from a
// model, the folder is checked, and the file goes to the desktop's program or to the one named.
// polku is a copy of the box's text, so a name changed on the way has to be put back into `osa`.
void formTasekirja::muokkaa(QLineEdit* osa)
{
    // A return in the lambda ends the lambda alone. Nothing follows the Suojaa call, so it ends
    // the edit too; code added after the call would still run.
    Suojaa(142, QStringLiteral("formTasekirja"), QStringLiteral("cmndMuokkaaAlkuosa_Click"), [&] {
        // The part is written (from a model) and handed on: a file of this
        // company, typed or kept, or nothing happens.
        if (!HyvaksyTallennettavatPolut(gYritysKansio, {{osa, TallennetunPolunKaytto::Kirjoitus}})) return;
        QString polku = osa->text();
        if (!QFileInfo::exists(polku)) {
            // A missing part starts as a copy of a model the user picks.
            const QString malli = fe_AvaaTiedosto(
                gTyoKansio, KielelleRuu(QStringLiteral("Mikä tiedosto otetaan malliksi luotaessa")) + QLatin1Char(' ') + polku,
                QString(), KielelleRuu(QStringLiteral("Tekstit (*.odt,*.doc,*.txt)|*.odt;*.doc|*.txt|")));
            if (!malli.isEmpty() && !SaakoAvataYrityksenTiedoston(malli)) return;
            // The copy is tried when the part's folder exists. Otherwise the folder test further
            // down tells the user.
            if (!malli.isEmpty() && QFileInfo(QFileInfo(polku).absolutePath()).isDir()) {
                // The part takes the model's format: its name the model's ending.
                polku = TasekirjanOsaMallinMuotoon(polku, malli);
                // The exists test above was made on the old name. With the ending changed,
                // "alku.odt" to "alku.doc", the new name may belong to a file that is already
                // there, and Olemassaoleva::Virhe asks for an error instead of an overwrite.
                KopioiTiedostoksi(malli, polku, Olemassaoleva::Virhe);
                // Set after the copy, so an exception from the copying leaves the box with its old
                // name.
                osa->setText(polku);
            }
        }
        // Trimmed, so a box with blanks alone counts as empty and the part goes to the desktop's
        // program.
        const QString ohjelma = textTeksturi->text().trimmed();
        // An existing part passes this test by itself. It catches the missing part whose folder is
        // missing too, for which the copy above was skipped.
        if (!QFileInfo(QFileInfo(polku).absolutePath()).isDir()) {
            MsgBox(KielelleRuu(QStringLiteral(
                       "Korjaa tekstinkäsittelyohjelman hakemistopolku tai tilinpäätöksen osan hakemistopolku.")),
                   vbOKOnly, KielelleRuu(QStringLiteral("Polkua ei löydy")));
            return;
        }
        if (ohjelma.isEmpty()) {
            fe_AvaaOletusohjelmalla(polku);
            return;
        }
        // The program box names a program; the part goes to it as one argument.
        const QString loydetty = QFileInfo(ohjelma).isAbsolute() ? ohjelma : QStandardPaths::findExecutable(ohjelma);
        const QFileInfo f(loydetty);
        // An empty name is kept out, because the constructor uses KaynnistyksenEste with an empty
        // name to ask whether this user may choose a program at all. The return keeps the general
        // message below from following the refusal.
        if (!loydetty.isEmpty() && !KaynnistyksenEste(loydetty).isEmpty()) {
            fe_KaynnistaOhjelmaArgumentein(loydetty, {polku});  // tells the refusal
            return;
        }
        // Tested from left to right, so the program is started after it has been found to be an
        // executable file, and a failed start gives the same message as a wrong path.
        if (loydetty.isEmpty() || !f.isFile() || !f.isExecutable() || !KaynnistaOhjelma(loydetty, {polku}))
            MsgBox(KielelleRuu(QStringLiteral("Anna käyttämäsi tekstinkäsittelyohjelman polku ja nimi siinä muodossa "
                                              "kuin vinkissä neuvotaan.")),
                   vbOKOnly);
    });
}

void formTasekirja::cmndMuokkaaAlkuosa_Click() { muokkaa(textAlkuosa); }
void formTasekirja::cmndMuokkaaLoppuosa_Click() { muokkaa(textLoppuosa); }

void formTasekirja::cmndKaksiRinnan_Click()
{
    // The comparison dialog's action collects the periods itself (a cancel
    // there ends it) and preselects this and the previous one side by side.
    SuoritaToiminto(QStringLiteral("formTpVertailu"), QStringLiteral("kaksi rinnan"));
}

void formTasekirja::cmdAvaaTasekirjamalleja_Click()
{
    // Opened in the order of the file. The constructor keeps the lines as read, so blanks around
    // an address are taken off here.
    for (const QString& o : osoitteet_) fe_AvaaOletusohjelmalla(o.trimmed());
}

void formTasekirja::cmndPoistu_Click()
{
    Suojaa(142, QStringLiteral("formTasekirja"), QStringLiteral("cmndPoistu_Click"), [&] {
        se_TallennaFormi(YrityksenAsetukset(), this);
        // A single line, which the constructor reads back with value(0) and sets over the
        // company's own saved value.
        KirjoitaAsetustiedosto(TasekirjanOhjelmaTiedosto(), {textTeksturi->text()});
    });
    // Outside the guarded block, so the window closes once Suojaa returns, whatever the saving
    // came to.
    Hyvaksy();
}
