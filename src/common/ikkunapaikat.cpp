/*
 * Stores window places and grid column widths as "key = value" lines and puts them back. Pixels
 * become twips on the way out and pixels again on the way in, always for the frame that surrounds
 * the window, not the window itself. Saving builds five lines per window; loading goes through
 * Sijoita, which sets the geometry first and the window state last. Restoring a whole layout
 * repeats that for each loaded sub-window and then sets states and the active window in separate
 * passes. Errors are shown to the user and do not reach the caller.
 */
#include "common/ikkunapaikat.h"

#include "common/asetukset.h"
#include "common/globals.h"
#include "common/luvut.h"
#include "common/pulma.h"
#include "platform/db/virhe.h"
#include "platform/forms/datagrid.h"
#include "platform/forms/ikkunat.h"
#include "platform/forms/kontrollit.h"
#include "platform/forms/lomake.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/system/tekstitiedosto.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>

namespace {

constexpr double OletusRivikorkeus = 225.0709;  // twips
constexpr double AvattuLeveys = 1500;           // twips of a column brought back into view
constexpr double KapeinNakyva = 60;             // a shown column narrower than this is widened
constexpr double Litistetty = 10;               // a column narrower than this counts as lost

QString Twipit(int pikselit)
{
    // The text must stay in a form fe_yleisval can read, since Sijoita turns it back into pixels
    // with that.
    return YleinenLukumuoto(PikseleistaTwipeiksi(pikselit));
}

// Builds the five lines in one place for both ways of saving. The key suffixes must match those
// Sijoita asks for.
QStringList PaikanRivit(const QString& nimi, int tila, const QRect& r)
{
    return {nimi + QStringLiteral(".WindowState = ") + QString::number(tila),
            nimi + QStringLiteral(".Height = ") + Twipit(r.height()),
            nimi + QStringLiteral(".Left = ") + Twipit(r.x()),
            nimi + QStringLiteral(".Top = ") + Twipit(r.y()),
            nimi + QStringLiteral(".Width = ") + Twipit(r.width())};
}

// A top-level window whose place lies off every screen comes onto the
// nearest screen's available area.
void NaytolleJos(QWidget* kehys)
{
    // A sub-window's geometry is relative to its parent, so comparing it with screen coordinates
    // would mean nothing.
    if (!kehys->isWindow())
        return;
    const QList<QScreen*> naytot = QGuiApplication::screens();
    if (naytot.isEmpty())
        return;
    QRect r = kehys->geometry();
    // Any overlap with one screen is enough, so a window that is partly outside stays where the
    // user left it.
    for (QScreen* s : naytot)
        if (s->availableGeometry().intersects(r))
            return;
    QScreen* lahin = naytot.first();
    qint64 paras = -1;
    for (QScreen* s : naytot) {
        const QPoint d = s->availableGeometry().center() - r.center();
        // The squared distance between centres is enough for comparing, and 64 bits keep the
        // squares of far-off coordinates from overflowing.
        const qint64 etaisyys = qint64(d.x()) * d.x() + qint64(d.y()) * d.y();
        if (paras < 0 || etaisyys < paras) {
            paras = etaisyys;
            lahin = s;
        }
    }
    const QRect alue = lahin->availableGeometry();
    // The size is cut down first so that the upper bounds below cannot fall under the lower ones,
    // which qBound requires.
    r.setSize(r.size().boundedTo(alue.size()));
    // QRect::right() is the last pixel inside, hence the + 1: on an area from 0 to 1919 a window
    // 800 wide may start at 1120 at most, and then ends exactly at 1919.
    r.moveLeft(qBound(alue.left(), r.left(), alue.right() - r.width() + 1));
    r.moveTop(qBound(alue.top(), r.top(), alue.bottom() - r.height() + 1));
    kehys->setGeometry(r);
}

// Places a window from the file's lines for `nimi`; false when the file has
// no height for it.
bool Sijoita(QWidget* ikkuna, const QString& nimi, const QString& polku)
{
    auto arvo = [&](const char* avain) { return fe_LueIni(polku, QString(), nimi + QLatin1String(avain)); };
    const QString korkeus = arvo(".Height");
    // The height line stands for the whole record: without it nothing is touched, not even the
    // window's state.
    if (korkeus.isEmpty())
        return false;
    QWidget* kehys = Kehysikkuna(ikkuna);
    // The window is made normal before its geometry is set, so that the stored size becomes the
    // one it returns to and not the size of a maximised or minimised frame.
    AsetaIkkunanTila(ikkuna, vbNormal);
    QRect r = kehys->geometry();
    r.setHeight(TwipeistaPikseleiksi(fe_yleisval(korkeus)));
    r.moveLeft(TwipeistaPikseleiksi(fe_yleisval(arvo(".Left"))));
    r.moveTop(TwipeistaPikseleiksi(fe_yleisval(arvo(".Top"))));
    r.setWidth(TwipeistaPikseleiksi(fe_yleisval(arvo(".Width"))));
    kehys->setGeometry(r);
    NaytolleJos(kehys);
    // The state comes last, after the move onto a visible screen, so a window that reopens
    // maximised does so on the screen it was placed on.
    AsetaIkkunanTila(ikkuna, qRound(fe_yleisval(arvo(".WindowState"))));
    return true;
}

// Writes a file that holds this one window, replacing what the file had. With normaaliKoko a
// top-level window gives its normal geometry even while maximised; without it the current geometry
// is stored as it is.
void Tallenna(QWidget* ikkuna, const QString& polku, bool normaaliKoko)
{
    try {
        QWidget* kehys = Kehysikkuna(ikkuna);
        const QRect r = normaaliKoko && kehys->isWindow() ? kehys->normalGeometry() : kehys->geometry();
        KirjoitaRivit(polku, PaikanRivit(ikkuna->objectName(), IkkunanTila(ikkuna), r));
    } catch (const Virhe& v) {
        se_NaytaVirhe(QStringLiteral("Pulma ikkunan paikan tallennuksessa"), v);
    }
}

// The frame's place in the normal state. A working window's sub-window
// keeps it only while normal, so a maximised or minimised one is shown
// normal for the moment it is read.
QRect NormaaliPaikka(QWidget* ikkuna)
{
    QWidget* kehys = Kehysikkuna(ikkuna);
    if (kehys->isWindow())
        return kehys->normalGeometry().isValid() ? kehys->normalGeometry() : kehys->geometry();
    // The state is remembered so that it can be put back after the reading. Callers can therefore
    // ask for the state before or after this call and get the same answer.
    const int tila = IkkunanTila(ikkuna);
    if (tila == vbNormal)
        return kehys->geometry();
    AsetaIkkunanTila(ikkuna, vbNormal);
    const QRect r = kehys->geometry();
    AsetaIkkunanTila(ikkuna, tila);
    return r;
}

// A null window or an absent file is no error: the window keeps its designed place.
void Lue(QWidget* ikkuna, const QString& polku)
{
    if (!ikkuna || !QFileInfo::exists(polku))
        return;
    try {
        Sijoita(ikkuna, ikkuna->objectName(), polku);
    } catch (const Virhe& v) {
        se_NaytaVirhe(QStringLiteral("Pulma ikkunan paikkaa luettaessa"), v);
    }
}

}  // namespace

void se_TallennaIkkunanPaikka(QWidget* ikkuna, const QString& polku) { Tallenna(ikkuna, polku, false); }
void se_LueIkkunanPaikka(QWidget* ikkuna, const QString& polku) { Lue(ikkuna, polku); }
void se_TallennaMdiIkkunanPaikka(QWidget* paaikkuna, const QString& polku) { Tallenna(paaikkuna, polku, true); }
void se_LueMdiIkkunanPaikka(QWidget* paaikkuna, const QString& polku) { Lue(paaikkuna, polku); }

// Rewrites a shared layout file: the other windows' lines are read into memory first, this
// window's fresh lines are added at the end, and the whole is written back. An absent file is
// simply started with these five lines.
void se_PaivitaIkkunanPaikka(QWidget* ikkuna, const QString& polku)
{
    if (!ikkuna)
        return;
    try {
        const QString nimi = ikkuna->objectName();
        // The dot belongs to the prefix: without it, updating a window named "Lista" would also
        // drop the lines of one named "Lista2".
        const QString alku = nimi + QLatin1Char('.');
        QStringList rivit;
        if (QFileInfo::exists(polku))
            for (const QString& r : LueRivit(polku))
                if (!r.startsWith(alku, Qt::CaseInsensitive) && !r.trimmed().isEmpty())
                    rivit << r;
        rivit << se_IkkunanPaikanRivit(ikkuna);
        KirjoitaRivit(polku, rivit);
    } catch (const Virhe& v) {
        se_NaytaVirhe(QStringLiteral("Pulma ikkunan paikan tallennuksessa"), v);
    }
}

QStringList se_IkkunanPaikanRivit(QWidget* ikkuna)
{
    return PaikanRivit(ikkuna->objectName(), IkkunanTila(ikkuna), NormaaliPaikka(ikkuna));
}

// Works in three passes: place every window and note its state, set the states that differ, then
// choose which window is active. The order matters because each step can change the state or
// activation of windows handled before it.
void se_PalautaIkkunoidenPaikat(const QString& tiedostonimi)
{
    const QString polku = gTyoKansio + tiedostonimi;
    if (!QFileInfo::exists(polku))
        return;
    QMdiSubWindow* aktiivinen = nullptr;
    QString nimi;
    try {
        // Placing a window shows it normal for a moment, which in the frame
        // takes a maximised window back to normal: the states are set once
        // every window is in place.
        QList<std::pair<QWidget*, int>> tilat;
        for (QWidget* w : LadatutIkkunat()) {
            // Windows outside the main frame are passed over, even when the file has lines for
            // them.
            auto* sub = qobject_cast<QMdiSubWindow*>(Kehysikkuna(w));
            if (!sub)
                continue;
            // Taken once, before the first window is placed, because placing may itself move the
            // activation.
            if (!aktiivinen && sub->mdiArea())
                aktiivinen = sub->mdiArea()->activeSubWindow();
            // Kept outside the try block so that the error message can name the window being
            // handled.
            nimi = w->objectName();
            if (Sijoita(w, nimi, polku))
                tilat.append({w, qRound(fe_yleisval(fe_LueIni(polku, QString(), nimi + QStringLiteral(".WindowState"))))});
        }
        // Sijoita has already set each state once, but placing a later window may have undone it,
        // so the current state is compared again here.
        for (const auto& [w, tila] : tilat)
            if (tila != vbNormal && IkkunanTila(w) != tila) {
                nimi = w->objectName();
                AsetaIkkunanTila(w, tila);
            }
        // A window restored maximised covers the frame and stays the active
        // one: activating another would show that one maximised in its place.
        for (const auto& [w, tila] : tilat)
            if (tila == vbMaximized)
                if (auto* sub = qobject_cast<QMdiSubWindow*>(Kehysikkuna(w)))
                    aktiivinen = sub;
    } catch (const Virhe& v) {
        MsgBox(QStringLiteral("Virhe:") + QString::number(v.numero) + QLatin1Char('\n') + v.viesti, vbExclamation,
               QStringLiteral("Pulma ikkunoiden paikkoja luettaessa:") + nimi);
    }
    // Also reached after an error, so the user's active window is brought back even if only some
    // windows were placed.
    if (aktiivinen && aktiivinen->mdiArea())
        aktiivinen->mdiArea()->setActiveSubWindow(aktiivinen);
}

DataGrid* EnsimmainenGrid(QWidget* ikkuna)
{
    for (const KontrolliTieto& k : Kontrollit(ikkuna))
        if (auto* g = qobject_cast<DataGrid*>(k.olio))
            return g;
    return nullptr;
}

// Writes two lines per column, numbered from 0. The visibility value is inverted: -1 means hidden,
// 0 shown.
void se_TallennaGridLeveydet(QWidget* ikkuna, const QString& polku)
{
    Suojaa(2009, QStringLiteral("euro"), QStringLiteral("se_TallennaGridLeveydet"), [&] {
        DataGrid* g = EnsimmainenGrid(ikkuna);
        if (!g)
            return;
        QStringList rivit;
        for (int i = 0; i < g->ColumnCount(); ++i) {
            const DataGridSarake& s = g->Columns(i);
            rivit << QStringLiteral("LEVEYS") + QString::number(i) + QStringLiteral(" = ") + YleinenLukumuoto(s.Width())
                  << QStringLiteral("NÄKYY") + QString::number(i) + (s.Visible() ? QStringLiteral(" = 0")
                                                                                  : QStringLiteral(" = -1"));
        }
        KirjoitaRivit(polku, rivit);
    });
}

void se_LueGridLeveydet(QWidget* ikkuna, const QString& polku)
{
    if (!QFileInfo::exists(polku))
        return;
    Suojaa(2010, QStringLiteral("euro"), QStringLiteral("se_LueGridLeveydet"), [&] {
        DataGrid* g = EnsimmainenGrid(ikkuna);
        if (!g)
            return;
        for (int i = 0; i < g->ColumnCount(); ++i) {
            DataGridSarake& s = g->Columns(i);
            // The width is set for hidden columns too, so it is there when the column is shown
            // again by other means than se_AvaaGridSarat.
            s.SetWidth(fe_yleisval(fe_LueIni(polku, QString(), QStringLiteral("LEVEYS") + QString::number(i))));
            if (fe_LueIni(polku, QString(), QStringLiteral("NÄKYY") + QString::number(i)) == QLatin1String("-1")) {
                s.SetVisible(false);
            } else {
                // Only a column about to be shown is widened: 40 becomes 1500, while exactly 60
                // stays.
                if (s.Width() < KapeinNakyva)
                    s.SetWidth(AvattuLeveys);
                s.SetVisible(true);
            }
        }
    });
}

void se_AvaaGridSarat(QWidget* ikkuna)
{
    Suojaa(2011, QStringLiteral("euro"), QStringLiteral("se_AvaaGridSarat"), [&] {
        DataGrid* g = EnsimmainenGrid(ikkuna);
        if (!g)
            return;
        for (int i = 0; i < g->ColumnCount(); ++i) {
            DataGridSarake& s = g->Columns(i);
            // A hidden column gets the standard width whatever it had, so one hidden at 2000 comes
            // back at 1500. A visible one of exactly 10 is left alone.
            if (!s.Visible() || s.Width() < Litistetty) {
                s.SetWidth(AvattuLeveys);
                s.SetVisible(true);
            }
        }
    });
}

// A null grid is ignored, so the result of EnsimmainenGrid can be passed on unchecked.
void se_AsetaRivikorkeus(DataGrid* grid, double korkeus)
{
    if (grid)
        grid->SetRowHeight(korkeus <= 0 ? OletusRivikorkeus : korkeus);
}
