/*
 * Builds the main window and runs its life from load to close. NaytaPaaikkuna either brings the
 * loaded window forward or makes one and calls Form_Load, which places the window, opens the
 * period in gTilikausiTietokanta and, when the journal chooser left gPvkValittu at -1, goes on to
 * the journal phase. Menu commands and window events run their work inside Suojaa with a step
 * number and a routine name. Flags shared with other windows are longs in the old style, where -1
 * means true. Closing is refused unless gMdiSuljetaanTahallaan is -1; otherwise the request is
 * handed to Lopeta.
 */
#include "shell/formMDI.h"

#include "common/aikaleima.h"
#include "common/globals.h"
#include "common/ikkunapaikat.h"
#include "common/kaannos.h"
#include "common/pulma.h"
#include "common/tiedostot.h"
#include "common/tukityokalut.h"
#include "company/frmYrityksenPerustiedot.h"
#include "company/omattiedot.h"
#include "journal/istunto.h"
#include "journal/paivakirjat.h"
#include "journal/saldopaivitys.h"
#include "platform/db/tietokanta.h"
#include "platform/forms/ikkunat.h"
#include "platform/forms/kontrollit.h"
#include "platform/forms/lomake.h"
#include "platform/forms/paneelit.h"
#include "platform/forms/tilapaneelit.h"
#include "platform/forms/toiminnot.h"
#include "platform/forms/vuorovaikutus.h"
#include "shell/formTietoja.h"
#include "shell/frmTauko.h"
#include "shell/tyovaiheet.h"
#include "shell/vaihto.h"
#include "shell/yritystaulukkovalikot.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>

namespace {

// The object name set here is more than a label: kasittelija builds the routine name from it, so
// an item must be made through this function, or named by hand, before its handler is attached.
QAction* kohta(QMenu* m, const char* nimi, const char* teksti)
{
    QAction* a = m->addAction(QString::fromUtf8(teksti));
    a->setObjectName(QString::fromLatin1(nimi));
    return a;
}

// A menu handler with its failure step.
template <class F>
void kasittelija(QAction* a, long vaihe, F f)
{
    // For menuTiedostoLopeta this gives "menuTiedostoLopeta_Click". The text is made once, when
    // the handler is attached, so renaming the action later does not change it. The action is also
    // the connection's context object, so the handler goes away with it.
    const QString rutiini = a->objectName() + QStringLiteral("_Click");
    QObject::connect(a, &QAction::triggered, a, [vaihe, rutiini, f] { Suojaa(vaihe, QString(), rutiini, f); });
}

}  // namespace

formMDI::formMDI(QWidget* parent) : PaaikkunaRunko(parent)
{
    setObjectName(QStringLiteral("formMDI"));
    setWindowTitle(QStringLiteral("TAMLOR KIRJANPITO"));

    cmdTauko = LuoKontrolli<QPushButton>(SSPanel1(), QStringLiteral("cmdTauko"));
    cmdTauko->setText(QStringLiteral("Tauolle"));
    cmdTauko->setFixedWidth(TwipeistaPikseleiksi(700) + 20);
    LisaaTilariville(cmdTauko);
    cmdKeskitaIkkuna = LuoKontrolli<QPushButton>(SSPanel1(), QStringLiteral("cmdKeskitaIkkuna"));
    cmdKeskitaIkkuna->setText(QStringLiteral("Keskitä ikkuna"));
    LisaaTilariville(cmdKeskitaIkkuna);
    connect(cmdTauko, &QPushButton::clicked, this, &formMDI::cmdTauko_Click);
    connect(cmdKeskitaIkkuna, &QPushButton::clicked, this, &formMDI::cmdKeskitaIkkuna_Click);

    QMenuBar* mb = menuBar();
    QMenu* t = mb->addMenu(QStringLiteral("&Tiedosto"));
    t->setObjectName(QStringLiteral("menuTiedosto"));
    menuTiedostoLopeta = kohta(t, "menuTiedostoLopeta", "&Lopeta");
    kasittelija(menuTiedostoLopeta, 437, [] { Lopeta(); });

    QMenu* v = mb->addMenu(QStringLiteral("Työ&vaihe"));
    v->setObjectName(QStringLiteral("menuTyovaihe"));
    menuTyovaiheOma = kohta(v, "menuTyovaiheOma", "&Omien tietojen määritys");
    kasittelija(menuTyovaiheOma, 439, [] { VaihdaTyovaihe(QStringLiteral("oma")); });
    mnuYrityksenPerustiedot = kohta(v, "mnuYrityksenPerustiedot", "&Yrityksen perustiedot");
    // The window is made anew for each choice and unloaded once the modal Show returns, so nothing
    // typed in it carries over to the next opening through the window itself.
    kasittelija(mnuYrityksenPerustiedot, 0, [] {
        auto* p = new frmYrityksenPerustiedot;
        p->Show(vbModal);
        Unload(p);
    });
    menuTyovaiheTpr = kohta(v, "menuTyovaiheTpr", "Tilinpäätös&rungon muokkaus");
    kasittelija(menuTyovaiheTpr, 442, [] { VaihdaTyovaihe(QStringLiteral("tpr")); });
    menuTyovaiheTka = kohta(v, "menuTyovaiheTka", "&Tilikartan muokkaus");
    kasittelija(menuTyovaiheTka, 441, [] { VaihdaTyovaihe(QStringLiteral("tka")); });
    menuTyovaiheAva = kohta(v, "menuTyovaiheAva", "Tämän kauden tilin&avaus");
    kasittelija(menuTyovaiheAva, 438, [] { VaihdaTyovaihe(QStringLiteral("ava")); });
    menuTyovaihePvk = kohta(v, "menuTyovaihePvk", "&Päiväkirjan kirjaus");
    kasittelija(menuTyovaihePvk, 440, [] { VaihdaTyovaihe(QStringLiteral("pvk")); });
    // A phase whose window does not exist in this program yet stays greyed.
    menuTyovaiheTpr->setEnabled(OnIkkunatehdas(QStringLiteral("formTilirunko")));
    menuTyovaiheTka->setEnabled(OnIkkunatehdas(QStringLiteral("formTilikartta")));
    menuTyovaiheAva->setEnabled(OnIkkunatehdas(QStringLiteral("formTilinavaus")));
    menuTyovaihePvk->setEnabled(OnIkkunatehdas(QStringLiteral("formKirjaus")));

    menuYritys = mb->addMenu(QStringLiteral("&Yritys"));
    menuYritys->setObjectName(QStringLiteral("menuYritys"));
    menuYritysVaihdaTilikausi = kohta(menuYritys, "menuYritysVaihdaTilikausi", "Vaihda &tilikausi");
    kasittelija(menuYritysVaihdaTilikausi, 445, [] { VaihdaTilikausi(); });
    menuYritysVaihda = kohta(menuYritys, "menuYritysVaihda", "Vaihda &yritys");
    kasittelija(menuYritysVaihda, 444, [] { PalaaYritysluetteloon(); });
    QAction* erotin = menuYritys->addSeparator();
    erotin->setObjectName(QStringLiteral("menuYritysTaulukko"));
    AsetaKontrollinIndeksi(erotin, 0);

    QMenu* o = mb->addMenu(QStringLiteral("&Ohje"));
    o->setObjectName(QStringLiteral("menuOhje"));
    kasittelija(kohta(o, "mnuOhjeRizaziv", "&Etätuki"), 0, [] { sremo_KaynnistaAsenna(1); });
    kasittelija(kohta(o, "mnuAvaaOhjelmaNetista", "Avaa &ohjelma"), 0, [] { se_AvaaNettipalvelu(3); });
    kasittelija(kohta(o, "mnuTukisivut", "Tukisivut &netissä"), 0, [] { se_AvaaNettipalvelu(0); });
    kasittelija(kohta(o, "mnuPaivitaOhjelmaNetista", "&Päivitä ohjelma netistä"), 0, [] { se_AvaaNettipalvelu(1); });
    o->addSeparator()->setObjectName(QStringLiteral("menuOhjeSeparator1"));
    menuOhjeTietoja = kohta(o, "menuOhjeTietoja", "&Tietoja Tamlor Kirjanpidosta ...");
    kasittelija(menuOhjeTietoja, 436, [] {
        auto* f = new formTietoja;
        f->Show(vbModal);
        Unload(f);
    });
}

// Finds the currency field by the start of its name, without regard to case, so the ending of the
// name may vary; the first match in field order is used. No such field, an empty value and any
// exception all give "". Catching everything here matters to Form_Load: an exception passing
// through would skip the caption and the opening of the journal.
QString LueRahayksikko(const QString& tietokanta)
{
    QString tulos;
    try {
        Yhteys y(tietokanta);
        for (const Kentta& k : y->Kentat(QStringLiteral("OmatTiedot")))
            if (k.nimi.startsWith(QStringLiteral("Rahayksikk"), Qt::CaseInsensitive)) {
                tulos = y->Arvo(QStringLiteral("SELECT %1 FROM OmatTiedot LIMIT 1").arg(Lainaa(k.nimi))).toString();
                break;
            }
    } catch (...) {
        tulos.clear();
    }
    return tulos.trimmed();
}

// The order counts: the period is opened before its currency is read, and both come before the
// caption and the work phase. gMdiLatautuu is -1 for the whole load, and gMdiSuljetaanTahallaan is
// cleared so that a close request is refused until someone sets it again.
void formMDI::Form_Load()
{
    Suojaa(433, QString(), QStringLiteral("MDIForm_Load"), [&] {
        gMdiLatautuu = -1;
        gMdiSuljetaanTahallaan = 0;
        KielelleFormi(this);
        const QString paikka = gJuurenPolku + QStringLiteral("mdipaikk.oma");
        // Without a saved place, as on a first start or after the recentre question has deleted
        // the files, the window opens maximized.
        if (QFile::exists(paikka)) {
            se_LueMdiIkkunanPaikka(this, paikka);
            show();
        } else {
            showMaximized();
        }
        // With gMallikarttaTila at -1 no period is opened, so the currency, the caption and the
        // journal steps are all passed over.
        if (gMallikarttaTila != -1) {
            AvaaTilikausi(gTilikausiTietokanta);
            NaytaPaaikkunanYritysTaulukko();
            SuoritaToiminto(QStringLiteral("VarmistaRakayksikkoKentta"));
            gRahayksikko = LueRahayksikko(gTilikausiTietokanta);
            setWindowTitle(PaaikkunanOtsikko());
            // The chooser sets gPvkValittu, gPvkOlemassa and gPvkTaulu before it shows this
            // window. The phase is emptied first, so the switch to "pvk" starts with no phase
            // current. gPvkOlemassa then decides between going to an existing journal and starting
            // a new one.
            if (gPvkValittu == -1) {
                gTyovaihe.clear();
                VaihdaTyovaihe(QStringLiteral("pvk"));
                if (gPvkOlemassa == -1) {
                    HyppaaVanhaanPaivakirjaan();
                    SuoritaToiminto(QStringLiteral("KirjausMenutAukitilaan"));
                } else {
                    HyppaaUuteenPaivakirjaan();
                }
                // The steps above may end without an open journal, so both the session and its
                // journal are checked before the month's balances are updated.
                if (Kirjanpitoistunto* i = AvoinIstunto(); i && i->PvkAuki())
                    PaivitaTamanKuunSaldot(*i, QStringLiteral("avataan päiväkirja"), 1, 1);
                // The choice is used up here; left at -1, it would send a later load to the
                // journal phase again without a new choice.
                gPvkValittu = 0;
            } else if (gVelhostaTultu != -1) {
                gTyovaihe.clear();
                PaivitaTehtavaLuettelo(gTilikausiTietokanta);
            }
        }
        gMdiLatautuu = 0;
    });
    // Repeated outside the block because an exception inside it skips the reset above, and the
    // window would then count as loading for good.
    gMdiLatautuu = 0;
}

void formMDI::resizeEvent(QResizeEvent* e)
{
    PaaikkunaRunko::resizeEvent(e);
    Suojaa(434, QString(), QStringLiteral("MDIForm_Resize"), [&] {
        // The help and progress panels share the room the buttons, the fixed panels, the margins
        // and the gaps of the status strip leave: the strip must never ask for more than the
        // window's width, or the window would widen itself on every resize.
        SSPanel* ohje = Tilapaneeli(panlOhje);
        SSPanel* edistysPaneeli = Tilapaneeli(panlEdistys);
        int muut = 0;
        if (QLayout* l = SSPanel1()->layout()) {
            const QMargins m = l->contentsMargins();
            // One gap fewer than there are items: six items with a spacing of 6 give 30 pixels.
            // The qMax keeps an empty layout from giving a negative gap.
            muut = m.left() + m.right() + l->spacing() * qMax(0, l->count() - 1);
            for (int i = 0; i < l->count(); ++i) {
                // Spacers and nested layouts have no widget, so they add nothing beyond their
                // gaps. The two shared panels are left out because their room is what is being
                // worked out.
                QWidget* w = l->itemAt(i)->widget();
                if (w && w != ohje && w != edistysPaneeli)
                    muut += qMax(w->minimumWidth(), w->minimumSizeHint().width());
            }
        }
        // The split is done in twips. With 10000 free, the help panel may take 6300 and the
        // progress panel 3700 - 150 = 3550, which leaves 150 unused. Below about 406 twips the
        // progress share turns negative, and the method returns with the earlier limits still in
        // force.
        const double vapaa = PikseleistaTwipeiksi(width() - muut);
        const double edistys = vapaa * 0.37 - 150;
        if (edistys < 0)
            return;
        // Only an upper bound: a panel must let the window narrow again.
        const auto aseta = [](SSPanel* p, double twipit) {
            if (!p)
                return;
            p->setMinimumWidth(1);
            p->setMaximumWidth(TwipeistaPikseleiksi(twipit));
        };
        aseta(ohje, vapaa * 0.63);
        aseta(edistysPaneeli, edistys);
    });
}

// The window's place is saved on every close request, also on one that is then refused. With
// gMdiSuljetaanTahallaan at -1 the window is accepted for closing and unloaded, and the return
// keeps the rest from running on it. Otherwise the event is ignored first and Lopeta takes over,
// so the window does not vanish before the exit routine has run.
void formMDI::closeEvent(QCloseEvent* e)
{
    Suojaa(435, QString(), QStringLiteral("MDIForm_Unload"), [&] {
        se_TallennaMdiIkkunanPaikka(this, gJuurenPolku + QStringLiteral("mdipaikk.oma"));
    });
    if (gMdiSuljetaanTahallaan == -1) {
        e->accept();
        Unload(this);
        return;
    }
    e->ignore();
    Lopeta();
}

QStringList IkkunapaikkaTiedostot()
{
    QStringList l;
    for (const char* n : {"mdipaikk.oma", "ikkkaude.oma", "ikkyrlu.oma", "ikverovu.oma"})
        l << gJuurenPolku + QString::fromLatin1(n);
    // With no work folder the path would shrink to a bare file name, which would point into the
    // current directory, so the entry is left out.
    if (!gTyoKansio.isEmpty())
        l << gTyoKansio + QStringLiteral("kpmdikk.oma");
    return l;
}

// Each click moves the window to the top left corner, but only every second one asks about
// resetting the places. The counter goes 0, 1, 0: the first click finds 0 and just moves the
// window, the second finds 1 and asks, the third only moves it again.
void formMDI::cmdKeskitaIkkuna_Click()
{
    showNormal();
    move(TwipeistaPikseleiksi(10), TwipeistaPikseleiksi(10));
    const bool kysy = keskitysLaskuri_ == 1;
    keskitysLaskuri_ = 1 - keskitysLaskuri_;
    if (!kysy)
        return;
    if (MsgBox(QStringLiteral("Palautetaanko ikkunoiden sijainnit perusasetuksiin?\r\n\r\n"
                              "Jos kyllä, käynnistä ohjelma sammutetaan, jotta ikkunat saadaan kutsuttua esille"),
               vbYesNo, QStringLiteral("IKKUNOIDEN PALAUTTAMINEN NÄKYVÄLLE ALUEELLE")) == vbYes) {
        for (const QString& f : IkkunapaikkaTiedostot())
            if (QFile::exists(f))
                QFile::remove(f);
    }
    // Either answer ends the program, through the one exit routine.
    Lopeta();
}

void formMDI::cmdTauko_Click()
{
    se_TaukoLeima();
}

formMDI* NaytaPaaikkuna()
{
    // The program has one main window: the steps that show it again (the
    // period wizard's) bring the loaded one forward, as its load ran once.
    if (auto* m = qobject_cast<formMDI*>(LadattuIkkuna(QStringLiteral("formMDI")))) {
        // A plain show() would leave a minimized window minimized, while showNormal() on a
        // maximized one would shrink it; hence the two branches.
        if (m->isMinimized()) m->showNormal();
        else m->show();
        m->raise();
        m->activateWindow();
        return m;
    }
    auto* m = new formMDI;
    // The constructor only builds the controls. The load is called here, once per window, and it
    // also makes the window visible.
    m->Form_Load();
    return m;
}
