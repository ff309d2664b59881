/*
 * Moves the program from one work phase to another. A table names the windows to load and unload
 * for a phase, and LataaIkkuna creates them by name from registered factories. VaihdaTyovaihe
 * drives the change: it loads the new windows, closes the old phase, sets gTyovaihe and opens the
 * new phase, in that order, because closing and opening both read gTyovaihe. The opening functions
 * place the windows, set their menus and carry out a choice left by the wizard in the gVelho
 * globals. A period that already has journals turns a request for the chart phase into the journal
 * phase.
 */
#include "shell/tyovaiheet.h"

#include "chart/runkotiedosto.h"
#include "chart/tilikarttatied.h"
#include "common/globals.h"
#include "common/ikkunapaikat.h"
#include "common/kaannos.h"
#include "common/pulma.h"
#include "company/formOmatTiedot.h"
#include "company/tilikausitietokanta.h"
#include "journal/istunto.h"
#include "journal/paivakirjat.h"
#include "journal/pvkglobaalit.h"
#include "platform/forms/lomake.h"
#include "platform/forms/paaikkunarunko.h"
#include "platform/forms/tilapaneelit.h"
#include "platform/forms/toiminnot.h"
#include "shell/yritystaulukkovalikot.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QHash>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QWidget>

namespace {

// The window factories, keyed by the window name in lower case.
struct Tila {
    QHash<QString, Ikkunatehdas> tehtaat;
};
Tila& tila()
{
    // Created on first use, so factories can be registered without regard to the initialisation
    // order of source files.
    static Tila t;
    return t;
}

// One work phase: its code as stored in gTyovaihe, the windows loaded before the previous phase
// closes, and the windows unloaded on leaving. The second list may be longer, since it also covers
// windows opened while the phase is in use.
struct Vaihe {
    const char* koodi;
    QStringList lataa;
    QStringList pura;
};

const QList<Vaihe>& vaiheet()
{
    // The lists are worked through from left to right. "oma" has no windows of its own; its
    // opening calls MaaritaOmatTiedot instead. A window opened on demand in a phase, such as
    // formLoyto in "pvk", belongs in the second list if it is to close with the phase.
    static const QList<Vaihe> v = {
        {"oma", {}, {}},
        {"tka",
         {"formTilirunko", "formTilikartta", "formAlvPros"},
         {"formTilikartta", "formTilirunko", "formAlvPros", "formVinkkiTaseErittelyyn"}},
        {"tka2",
         {"formTilirunko2", "formTilikartta2", "formAlvPros2"},
         {"formTilikartta2", "formTilirunko2", "formAlvPros2", "formVinkkiTaseErittelyyn"}},
        {"tpr", {"formTilirunko"}, {"formTilirunko"}},
        {"ava", {"formTilinavaus"}, {"formTilinavaus", "formTGtuloste"}},
        {"pvk",
         {"formAlvPros", "formKirjausluntit", "formKirjausmakrot", "formDebet", "formKredit", "formKirjaus"},
         {"formKirjaus", "formDebet", "formKredit", "formKirjausluntit", "formKirjausmakrot", "formTuloste",
          "formAlvPros", "formLoyto", "formTilinTapahtumat", "formTilirunko", "formTGtuloste", "formGraafi1",
          "formGraafi2", "frmSaldoseuranta"}},
    };
    return v;
}

// Gives null for a code that is not in the table. The pointer leads into the static list and stays
// valid.
const Vaihe* vaihe(const QString& koodi)
{
    for (const Vaihe& v : vaiheet())
        if (koodi == QLatin1String(v.koodi))
            return &v;
    return nullptr;
}

// A window of the phase, shown in the MDI area (loaded anew when needed).
QWidget* nayta(const QString& nimi, int tila = vbNormal)
{
    // A name without a factory gives null here, and sijoita and jatka accept that null, so a
    // missing window is skipped. In this function `tila` is the window state and hides the factory
    // table's function.
    QWidget* w = LataaIkkuna(nimi);
    if (!w)
        return nullptr;
    // A Tyoikkuna shows itself. A plain widget is first added to the MDI area, and then both its
    // subwindow and the widget are shown, because either one left hidden would hide the content.
    if (auto* t = dynamic_cast<Tyoikkuna*>(w)) {
        t->Show();
    } else {
        if (PaaikkunaRunko* p = Paaikkuna())
            p->LisaaTyoikkuna(w);
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
            sub->show();
        w->show();
    }
    // The state is set after showing, so that minimising or maximising is the last step.
    AsetaIkkunanTila(w, tila);
    return w;
}

// A place in twips of the MDI area given as its fractions.
void sijoita(QWidget* w, double vasen, double yla, double leveys, double korkeus)
{
    if (!w)
        return;
    // The geometry goes to the frame that Kehysikkuna returns for the window. The measures are
    // twips, 1440 to an inch, so at 96 dpi a height of 1900 would be about 127 pixels.
    QWidget* k = Kehysikkuna(w);
    k->setGeometry(TwipeistaPikseleiksi(vasen), TwipeistaPikseleiksi(yla), TwipeistaPikseleiksi(leveys),
                   TwipeistaPikseleiksi(korkeus));
}

double sw()
{
    // Without a main window the size is 0.
    return Paaikkuna() ? Paaikkuna()->ScaleWidth() : 0;
}
double sh()
{
    return Paaikkuna() ? Paaikkuna()->ScaleHeight() : 0;
}

// Switches a window between the continue state, where the user is led onwards, and the normal
// state with the phase menu. menuJatka and menuTyovaihe are always set to opposite values here,
// and the bool becomes the 1 or 0 that AsetaValikko takes as show or hide.
void jatka(QWidget* w, bool nakyva)
{
    if (!w)
        return;
    AsetaValikko(w, QStringLiteral("menuJatka"), nakyva);
    AsetaValikko(w, QStringLiteral("menuTyovaihe"), !nakyva);
    if (auto* b = w->findChild<QAbstractButton*>(QStringLiteral("cmndJatka")))
        b->setVisible(nakyva);
}

// Opens the chart phase with the chart on the left half and the VAT window above the frame window
// on the right. The windows are fetched with LataaIkkuna because closing the previous phase may
// just have unloaded them.
void avaaTka()
{
    const double SW = sw(), SH = sh();
    PaivitaYritysTaulukkoValikko(QStringLiteral("formTilikartta"));
    if (QWidget* r = LataaIkkuna(QStringLiteral("formTilirunko"))) {
        // Here -2 leaves the visibility alone and the last argument sets the check mark, so that
        // one of the three phase items is marked as current.
        AsetaValikko(r, QStringLiteral("menuTyovaihePvk"), -2, 0);
        AsetaValikko(r, QStringLiteral("menuTyovaiheTka"), -2, 1);
        AsetaValikko(r, QStringLiteral("menuTyovaiheTpr"), -2, 0);
        AsetaValikko(r, QStringLiteral("menuIkkunaSuositus"), 1);
        AsetaValikko(r, QStringLiteral("menuIkkunaSeparator"), 1);
    }
    if (QWidget* a = LataaIkkuna(QStringLiteral("formAlvPros"))) {
        AsetaValikko(a, QStringLiteral("menuTyovaiheTka"), -2, 1);
        AsetaValikko(a, QStringLiteral("menuTyovaihePvk"), -2, 0);
        AsetaValikko(a, QStringLiteral("menuIkkunaSuositusTka"), 1);
        AsetaValikko(a, QStringLiteral("menuIkkunaSuositusPvk1"), 0);
        AsetaValikko(a, QStringLiteral("menuIkkunaSuositusPvk2"), 0);
    }
    // With an area of 12000 by 9000 twips, formAlvPros gets 6000 by 1900 at the top right,
    // formTilirunko 6000 by 7100 below it and formTilikartta 6000 by 9000 on the left.
    sijoita(nayta(QStringLiteral("formAlvPros")), SW / 2, 0, SW / 2, 1900);
    sijoita(nayta(QStringLiteral("formTilirunko")), SW / 2, 1900, SW / 2, SH - 1900);
    if (!gVelhoTilikartta.isEmpty())
        TkaVaiheJatkotilaan();
    else
        TkaVaihePoisJatkotilasta();
    sijoita(nayta(QStringLiteral("formTilikartta")), 0, 0, SW / 2, SH);
    PaivitaYritysTaulukkoValikko(QStringLiteral("formAlvPros"));
    PaivitaYritysTaulukkoValikko(QStringLiteral("formTilirunko"));
    // The value -1 means that the user came from the wizard. Its chart choice is then carried out
    // on the open session.
    if (gVelhostaTultu == -1) {
        const QString t = gVelhoTilikartta;
        Kirjanpitoistunto* istunto = AvoinIstunto();
        if (istunto && t == QLatin1String("malli"))
            LueMallitilikartta(*istunto);
        else if (istunto && t == QLatin1String("windows"))
            KopioiWindowsTilikartta(*istunto);
        else if (istunto && t == QStringLiteral("tyhjä")) {
            SuljeTkaTprTietokannat();
            AloitaUusiTilikartta(*istunto);
        }
        // This looks at the choice alone, so the continue state is set even when there was no open
        // session to read a chart into.
        if (t == QLatin1String("malli") || t == QLatin1String("windows") || t == QStringLiteral("tyhjä"))
            TkaVaiheJatkotilaan();
        // Cleared so that opening the phase again does not repeat the import. With an empty
        // choice, the test before the chart window is shown has already put the windows in the
        // normal state.
        gVelhoTilikartta.clear();
    } else {
        TkaVaihePoisJatkotilasta();
    }
}

// The same division of the area as in avaaTka, but with the model-chart windows. The main window
// gets its own title, and the chart gets the focus last, after the other windows have been shown.
void avaaTka2()
{
    const double SW = sw(), SH = sh();
    sijoita(nayta(QStringLiteral("formAlvPros2")), SW / 2, 0, SW / 2, 1900);
    sijoita(nayta(QStringLiteral("formTilirunko2")), SW / 2, 1900, SW / 2, SH - 1900);
    QWidget* k = nayta(QStringLiteral("formTilikartta2"));
    sijoita(k, 0, 0, SW / 2, SH);
    if (PaaikkunaRunko* p = Paaikkuna())
        p->setWindowTitle(KielelleRuu(QStringLiteral("TAMLOR KIRJANPITO - Mallitilipuitteistojen muokkaus")));
    if (k)
        k->setFocus();
}

void avaaTpr()
{
    QWidget* r = LataaIkkuna(QStringLiteral("formTilirunko"));
    if (r) {
        AsetaValikko(r, QStringLiteral("menuTyovaihePvk"), -2, 0);
        AsetaValikko(r, QStringLiteral("menuTyovaiheTka"), -2, 0);
        AsetaValikko(r, QStringLiteral("menuTyovaiheTpr"), -2, 1);
        AsetaValikko(r, QStringLiteral("menuIkkunaSuositus"), 0);
        AsetaValikko(r, QStringLiteral("menuIkkunaSeparator"), 0);
        // A frame choice from the wizard leads to the continue state. This is provisional: the end
        // of the function sets the normal state if the user did not come from the wizard.
        jatka(r, !gVelhoRunko.isEmpty());
    }
    nayta(QStringLiteral("formTilirunko"), vbMaximized);
    PaivitaYritysTaulukkoValikko(QStringLiteral("formTilirunko"));
    if (gVelhostaTultu == -1) {
        // Only "velho" opens a frame here. Another choice is just cleared, and the state set above
        // stays.
        if (gVelhoRunko == QLatin1String("velho")) {
            AvaaTilirunko(QStringLiteral("velho"));
            jatka(r, true);
        }
        gVelhoRunko.clear();
    } else {
        jatka(r, false);
    }
}

// Opens the journal phase: the supporting windows are minimised and the entry windows shown
// normally. An existing journal is not opened here; VaihdaTyovaihe does that afterwards through
// avaaPaivakirja.
void avaaPvk()
{
    if (QWidget* r = LataaIkkuna(QStringLiteral("formTilirunko"))) {
        AsetaValikko(r, QStringLiteral("menuTyovaihePvk"), -2, 1);
        AsetaValikko(r, QStringLiteral("menuTyovaiheTka"), -2, 0);
        AsetaValikko(r, QStringLiteral("menuTyovaiheTpr"), -2, 0);
        AsetaValikko(r, QStringLiteral("menuIkkunaSuositus"), 0);
        AsetaValikko(r, QStringLiteral("menuIkkunaSeparator"), 0);
        jatka(r, false);
        AsetaValikko(r, QStringLiteral("menuTyovaihe"), 1);
    }
    nayta(QStringLiteral("formTilirunko"), vbMinimized);
    PaivitaYritysTaulukkoValikko(QStringLiteral("formTilirunko"));
    LuoKirjausluntitTarvittaessa(gTilikausiTietokanta);
    nayta(QStringLiteral("formKirjausluntit"), vbMinimized);
    nayta(QStringLiteral("formKirjausmakrot"), vbMinimized);
    if (QWidget* a = LataaIkkuna(QStringLiteral("formAlvPros"))) {
        AsetaValikko(a, QStringLiteral("menuJatka"), 0);
        AsetaValikko(a, QStringLiteral("menuTyovaihe"), 1);
        AsetaValikko(a, QStringLiteral("menuTyovaiheTka"), -2, 0);
        AsetaValikko(a, QStringLiteral("menuTyovaihePvk"), -2, 1);
        AsetaValikko(a, QStringLiteral("menuIkkunaSuositusTka"), 0);
        AsetaValikko(a, QStringLiteral("menuIkkunaSuositusPvk1"), 1);
        AsetaValikko(a, QStringLiteral("menuIkkunaSuositusPvk2"), 1);
    }
    nayta(QStringLiteral("formAlvPros"), vbMinimized);
    nayta(QStringLiteral("frmSaldoseuranta"));
    nayta(QStringLiteral("formDebet"));
    nayta(QStringLiteral("formKredit"));
    // Must be shown before the action MuistiinpanotTyovaiheessa runs, because that action hides a
    // menu item of the loaded formKirjaus.
    nayta(QStringLiteral("formKirjaus"));
    // Lets the pending window events run before the search window is put on top of the others.
    DoEvents();
    nayta(QStringLiteral("frmKelluvaHaku"));
    // The notes as a child window of the main window, when the option says so.
    SuoritaToiminto(QStringLiteral("MuistiinpanotTyovaiheessa"));
    for (const char* n : {"formDebet", "formKredit", "formKirjausluntit", "formKirjausmakrot", "formAlvPros",
                          "formKirjaus"})
        PaivitaYritysTaulukkoValikko(QString::fromLatin1(n));
    DoEvents();
    if (gVelhostaTultu == -1) {
        // A prefix test: whatever follows "pvk" in the choice, a new journal is started. Other
        // values are cleared without action.
        if (gVelhoAvaus.startsWith(QLatin1String("pvk")))
            AloitaUusiPaivakirja();
        gVelhoAvaus.clear();
    }
}

// Opens the account opening phase and, after the wizard, runs the reader that matches the choice.
// gVelhoAvaus is shared with avaaPvk, and whichever of the two opens after the wizard clears it.
void avaaAva()
{
    QWidget* t = LataaIkkuna(QStringLiteral("formTilinavaus"));
    jatka(t, !gVelhoAvaus.isEmpty());
    nayta(QStringLiteral("formTilinavaus"), vbMaximized);
    PaivitaYritysTaulukkoValikko(QStringLiteral("formTilinavaus"));
    if (gVelhostaTultu == -1) {
        // Wizard choice to the name of the reading action. "tilikart" has an empty name: it is a
        // known choice with nothing to read, but it still gets the continue state.
        static const QHash<QString, QString> lukijat = {
            {QStringLiteral("win"), QStringLiteral("LueTilinavausWinTase")},
            {QStringLiteral("winkaikki"), QStringLiteral("LueTilinavausWinKaikki")},
            {QStringLiteral("dos"), QStringLiteral("LueTilinavausDosTase")},
            {QStringLiteral("doskaikki"), QStringLiteral("LueTilinavausDosKaikki")},
            {QStringLiteral("tilikart"), QString()},
        };
        // contains is needed because value alone would return an empty string both for "tilikart"
        // and for an unknown choice.
        if (lukijat.contains(gVelhoAvaus)) {
            if (!lukijat.value(gVelhoAvaus).isEmpty())
                SuoritaToiminto(lukijat.value(gVelhoAvaus));
            jatka(t, true);
        }
        gVelhoAvaus.clear();
    } else {
        jatka(t, false);
    }
}

// Opens the journal named in gPvkTaulu and unlocks the entry menus.
void avaaPaivakirja()
{
    // The journal is passed through the global, so callers set gPvkTaulu first and skip this
    // function when it is empty.
    HyppaaVanhaanPaivakirjaan();
    SuoritaToiminto(QStringLiteral("KirjausMenutAukitilaan"));
}

}  // namespace

// The name is stored in lower case, so "formDebet" and "FORMDEBET" are one entry. An empty
// function removes the entry, and a new one replaces the old.
void AsetaIkkunatehdas(const QString& nimi, Ikkunatehdas tehdas)
{
    if (tehdas)
        tila().tehtaat.insert(nimi.toLower(), std::move(tehdas));
    else
        tila().tehtaat.remove(nimi.toLower());
}

// Tells whether the window can be created, not whether it is loaded.
bool OnIkkunatehdas(const QString& nimi)
{
    return tila().tehtaat.contains(nimi.toLower());
}

// Returns the loaded window of this name, or creates it with its factory. Null means that there is
// no factory or that the factory gave nothing. The window is not shown here.
QWidget* LataaIkkuna(const QString& nimi)
{
    if (QWidget* w = LadattuIkkuna(nimi))
        return w;
    const auto it = tila().tehtaat.constFind(nimi.toLower());
    if (it == tila().tehtaat.constEnd())
        return nullptr;
    QWidget* w = (*it)();
    if (w) {
        // Registration gets just the widget, so the name has to be on it first. A name set by the
        // constructor is kept, and a window that is already registered by then is not registered
        // twice.
        if (w->objectName().isEmpty())
            w->setObjectName(nimi);
        if (!IsLoaded(w->objectName()))
            RekisteroiIkkuna(w);
    }
    return w;
}

QStringList TyovaiheenLadattavat(const QString& koodi)
{
    const Vaihe* v = vaihe(koodi);
    // An unknown code gives an empty list, so the loops over it do nothing.
    return v ? v->lataa : QStringList();
}

QStringList TyovaiheenPurettavat(const QString& koodi)
{
    const Vaihe* v = vaihe(koodi);
    return v ? v->pura : QStringList();
}

// Sets the visibility and the check mark of a menu item separately. For both, 0 and 1 take effect
// and other values change nothing: (-2, 1) checks the item without touching its visibility, and
// (1) shows it. A missing window or item is ignored, so callers need not know which menus a window
// has.
void AsetaValikko(QWidget* ikkuna, const QString& nimi, int nakyva, int valittu)
{
    if (!ikkuna)
        return;
    QAction* a = ikkuna->findChild<QAction*>(nimi);
    // The item may sit under the menu bar instead of the window itself, so the bar is searched
    // second. OnValikko is asked first, so Valikkorivi is not called for a window without a menu.
    if (!a)
        if (auto* t = dynamic_cast<Tyoikkuna*>(ikkuna); t && t->OnValikko())
            a = t->Valikkorivi()->findChild<QAction*>(nimi);
    if (!a)
        return;
    if (nakyva == 0 || nakyva == 1)
        a->setVisible(nakyva == 1);
    if (valittu == 0 || valittu == 1) {
        // An action can show a check mark only when it is checkable, so this comes first.
        a->setCheckable(true);
        a->setChecked(valittu == 1);
    }
}

// Runs while the old phase is still open and gTyovaihe still names it. Windows already loaded are
// left as they are, and names without a factory are passed over.
void LataaUusiTyovaihe(const QString& koodi)
{
    Suojaa(305, QString(), QStringLiteral("LataaUusiTyovaihe"), [&] {
        for (const QString& n : TyovaiheenLadattavat(koodi))
            LataaIkkuna(n);
    });
}

// Works on gTyovaihe, so it must be called before the new code is stored there.
void SuljeVanhaTyovaihe()
{
    Suojaa(307, QString(), QStringLiteral("SuljeVanhaTyovaihe"), [&] {
        // The entry menus are locked while the journal windows still exist, as formKirjaus is the
        // first to be unloaded.
        if (gTyovaihe == QLatin1String("pvk"))
            SuoritaToiminto(QStringLiteral("KirjausMenutLukkotilaan"));
        for (const QString& n : TyovaiheenPurettavat(gTyovaihe))
            Unload(n);
    });
}

// Opens the phase named in gTyovaihe, which the caller has set by now. A code not listed here
// opens nothing.
void AvaaUusiTyovaihe()
{
    Suojaa(304, QString(), QStringLiteral("AvaaUusiTyovaihe"), [&] {
        if (gTyovaihe == QLatin1String("oma"))
            MaaritaOmatTiedot();
        else if (gTyovaihe == QLatin1String("tka"))
            avaaTka();
        else if (gTyovaihe == QLatin1String("tka2"))
            avaaTka2();
        else if (gTyovaihe == QLatin1String("tpr"))
            avaaTpr();
        else if (gTyovaihe == QLatin1String("pvk"))
            avaaPvk();
        else if (gTyovaihe == QLatin1String("ava"))
            avaaAva();
    });
}

bool PaivakirjojaOlemassa()
{
    // Declared outside the guarded body, so the answer is false unless a journal was actually
    // found.
    bool on = false;
    Suojaa(306, QString(), QStringLiteral("PaivakirjojaOlemassa"), [&] {
        Yhteys y(gTilikausiTietokanta);
        for (const QString& t : y->Taulut())
            if (OnkoPaivakirja(t)) {
                on = true;
                break;
            }
    });
    return on;
}

QString TuoreinPaivakirja(const QString& tietokanta)
{
    // The newest journal is the one with the highest serial: a deleted
    // journal leaves a gap, so the count of journals does not name it.
    QString tulos;
    Suojaa(311, QString(), QStringLiteral("TuoreinPaivakirja"), [&] {
        Yhteys y(tietokanta);
        const QStringList pvkt = PaivakirjaTaulut(y.db());
        // Starts below zero so that serial 0 would count too. With serials 1, 2 and 5 the table
        // with 5 is returned; on equal serials the first one stays. Without journals the result is
        // empty, which callers test.
        int paras = -1;
        for (const QString& t : pvkt)
            if (PvkSarjaNumero(t) > paras) {
                paras = PvkSarjaNumero(t);
                tulos = t;
            }
    });
    return tulos;
}

void TkaVaiheJatkotilaan()
{
    Suojaa(309, QString(), QStringLiteral("TkaVaiheJatkotilaan"), [&] {
        // LadattuIkkuna does not create windows, so a change of state touches those that are open
        // and skips the others.
        for (const char* n : {"formTilikartta", "formTilirunko", "formAlvPros"})
            jatka(LadattuIkkuna(QString::fromLatin1(n)), true);
    });
}

void TkaVaihePoisJatkotilasta()
{
    Suojaa(310, QString(), QStringLiteral("TkaVaihePoisJatkotilasta"), [&] {
        for (const char* n : {"formTilikartta", "formTilirunko", "formAlvPros"})
            jatka(LadattuIkkuna(QString::fromLatin1(n)), false);
    });
}

void VaihdaTyovaihe(const QString& koodi)
{
    // A progress mark, updated before the steps below. Suojaa gets its address, so the mark tells
    // how far the change had come if a step fails. The name hides the table function vaihe here.
    QString vaihe = QStringLiteral("1.");
    Suojaa(312, QString(), QStringLiteral("VaihdaTyovaihe"), [&] {
        QString c = koodi;
        const QString p = gTyovaihe;
        // From the journal phase the frame is only enlarged. The phase does not change, gTyovaihe
        // stays "pvk" and the return skips the layout steps at the end.
        if (c == QLatin1String("tpr") && p == QLatin1String("pvk")) {
            vaihe = QStringLiteral("2.");
            AsetaIkkunanTila(LataaIkkuna(QStringLiteral("formTilirunko")), vbMaximized);
            return;
        }
        bool debetSuureksi = false;
        // The order is fixed: SuljeVanhaTyovaihe needs the old gTyovaihe and AvaaUusiTyovaihe the
        // new one. A window in both phases, such as formTilirunko from "tka" to "tpr", is unloaded
        // in between and created again on opening. The marks follow the prefix: "3" gives 3, 3.1,
        // 3.2 and 3.3.
        const auto vaihda = [&](const QString& uusi, const QString& v) {
            vaihe = v;
            LataaUusiTyovaihe(uusi);
            vaihe = v + QStringLiteral(".1");
            SuljeVanhaTyovaihe();
            vaihe = v + QStringLiteral(".2");
            gTyovaihe = uusi;
            vaihe = v + QStringLiteral(".3");
            AvaaUusiTyovaihe();
        };
        if (c == QLatin1String("tka2")) {
            vaihda(c, QStringLiteral("3"));
        } else if (c == QLatin1String("tka") && PaivakirjojaOlemassa()) {
            vaihe = QStringLiteral("4.");
            // The period has journals, so the request for the chart ends in the journal phase.
            // Coming from another phase, that phase is first opened in full and then the newest
            // journal.
            if (p != QLatin1String("pvk")) {
                c = QStringLiteral("pvk");
                vaihe = QStringLiteral("9.2");
                LataaUusiTyovaihe(c);
                vaihe = QStringLiteral("9.3");
                SuljeVanhaTyovaihe();
                vaihe = QStringLiteral("9.4");
                gTyovaihe = c;
                vaihe = QStringLiteral("9.5");
                AvaaUusiTyovaihe();
                vaihe = QStringLiteral("9.6");
                gPvkTaulu = TuoreinPaivakirja(gTilikausiTietokanta);
                vaihe = QStringLiteral("9.7");
                if (!gPvkTaulu.isEmpty())
                    avaaPaivakirja();
                vaihe = QStringLiteral("9.9");
                AsetaIkkunanTila(LadattuIkkuna(QStringLiteral("formKirjaus")), vbNormal);
                debetSuureksi = true;
            } else {
                vaihe = QStringLiteral("6");
                Kirjanpitoistunto* i = AvoinIstunto();
                // Already in the journal phase, so no windows are reloaded. The journal that is
                // open stays the chosen one, and the newest is looked up only when none is open.
                if (i && i->PvkAuki())
                    gPvkTaulu = i->PvkTaulu();
                else {
                    vaihe = QStringLiteral("7");
                    gPvkTaulu = TuoreinPaivakirja(gTilikausiTietokanta);
                }
                vaihe = QStringLiteral("8.1");
                if (!gPvkTaulu.isEmpty())
                    avaaPaivakirja();
                vaihe = QStringLiteral("8.3");
                AsetaIkkunanTila(LadattuIkkuna(QStringLiteral("formKirjaus")), vbNormal);
                vaihe = QStringLiteral("8.4");
                debetSuureksi = true;
            }
            c = QStringLiteral("pvk");
        } else if (c == QLatin1String("pvk") && p == QLatin1String("ava") && PaivakirjojaOlemassa()) {
            // From account opening the newest journal is opened directly. Without journals the
            // request takes the general branch below, and no existing journal is opened.
            vaihda(c, QStringLiteral("10"));
            vaihe = QStringLiteral("10.4");
            gPvkTaulu = TuoreinPaivakirja(gTilikausiTietokanta);
            vaihe = QStringLiteral("10.5");
            if (!gPvkTaulu.isEmpty())
                avaaPaivakirja();
        } else {
            // Also reached when the current phase is asked for again: its windows are then
            // unloaded and opened anew.
            vaihda(c, QStringLiteral("11"));
        }
        vaihe = QStringLiteral("12.");
        // Tests gTyovaihe, not the requested code, so a chart request that was turned into the
        // journal phase is covered too.
        if (gTyovaihe == QLatin1String("pvk")) {
            vaihe = QStringLiteral("12.1");
            SuoritaToiminto(QStringLiteral("KirjausIkkunatKolmanteenSuositusasetelmaan"));
            vaihe = QStringLiteral("12.2");
            // The suggested layout comes first and the user's own positions are applied over it,
            // provided that a work folder is set.
            if (!gTyoKansio.isEmpty())
                se_PalautaIkkunoidenPaikat(QStringLiteral("kpmdikk.oma"));
        }
        vaihe = QStringLiteral("13.");
        // Done last, because the layout steps above would otherwise rearrange the enlarged debit
        // window.
        if (debetSuureksi) {
            vaihe = QStringLiteral("14.1");
            QWidget* d = LadattuIkkuna(QStringLiteral("formDebet"));
            AsetaIkkunanTila(d, vbMaximized);
            vaihe = QStringLiteral("14.2");
            if (d)
                if (QWidget* g = d->findChild<QWidget*>(QStringLiteral("gridDebettili")))
                    g->setVisible(true);
        }
    }, &vaihe);
}
