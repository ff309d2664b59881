/*
 * Reads the stored look of grids and text boxes and applies it to the controls of a window.
 * LueUlkoasu starts from the defaults of Ulkoasu and replaces what a non-empty file gives; the two
 * window functions each call it afresh, walk Kontrollit and pass the matching widgets to the
 * colour and font helpers. Nothing is cached here, so a changed file takes effect at the next
 * call. File names are appended straight to gJuurenPolku, which must be set first.
 */
#include "company/ulkoasu.h"

#include "common/asetukset.h"
#include "common/globals.h"
#include "platform/db/sqlfunktiot.h"
#include "platform/forms/kontrollit.h"

#include <QAbstractItemView>
#include <QFont>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTextEdit>
#include <QWidget>

namespace {

QString Lue(const char* nimi)
{
    return fe_LueEkaRivi(gJuurenPolku + QString::fromLatin1(nimi)).trimmed();
}

void AsetaFontti(QWidget* w, const Ulkoasu& u)
{
    QFont f = w->font();
    f.setFamily(u.fontti);
    // Qt accepts only a point size above zero, so for any other value the widget keeps the size it
    // had.
    if (u.koko > 0)
        f.setPointSizeF(u.koko);
    f.setBold(u.lihava);
    f.setItalic(u.kursiivi);
    w->setFont(f);
}

void AsetaVarit(QWidget* w, const Ulkoasu& u)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, u.tausta);
    p.setColor(QPalette::Text, u.teksti);
    w->setPalette(p);
}

}  // namespace

QColor VariLuvusta(qint64 arvo)
{
    // Red is the lowest byte: 255 gives pure red, and 12632256 (0xC0C0C0) gives 192 in all three
    // channels. Bits above the low 24 are ignored.
    const quint32 v = static_cast<quint32>(arvo);
    return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
}

qint64 LukuVarista(const QColor& vari)
{
    return vari.red() + (vari.green() << 8) + (static_cast<qint64>(vari.blue()) << 16);
}

Ulkoasu LueUlkoasu()
{
    Ulkoasu u;
    const QString tausta = Lue("backcolo.oma");
    if (!tausta.isEmpty()) {
        u.taustaArvo = static_cast<qint64>(BasicVal(tausta));
        u.tausta = VariLuvusta(u.taustaArvo);
        // Only a stored 0, black, switches the text to white; a file with a non-number also ends
        // here as 0.
        u.teksti = u.taustaArvo != 0 ? QColor(Qt::black) : QColor(Qt::white);
        u.jakajaTyyli = u.taustaArvo == 12632256 ? 4 : 2;
    }
    const QString nimi = Lue("fontname.oma");
    if (!nimi.isEmpty())
        u.fontti = nimi;
    const QString koko = Lue("fontsize.oma");
    if (!koko.isEmpty())
        u.koko = BasicVal(koko);
    u.lihava = Lue("fontbold.oma") == QLatin1String("True");
    u.kursiivi = Lue("fontital.oma") == QLatin1String("True");
    return u;
}

void AsetaRuudukkojenUlkoasu(QWidget* ikkuna)
{
    const Ulkoasu u = LueUlkoasu();
    for (const KontrolliTieto& k : Kontrollit(ikkuna)) {
        if (k.laji != KontrolliLaji::Ruudukko)
            continue;
        auto* w = qobject_cast<QWidget*>(k.olio);
        if (!w)
            continue;
        AsetaVarit(w, u);
        AsetaFontti(w, u);
        w->setProperty("DividerStyle", u.jakajaTyyli);
        // Style 4 draws light inset lines on the grey, style 2 dark grey lines.
        if (auto* t = qobject_cast<QTableView*>(w))
            t->setStyleSheet(QStringLiteral("QTableView { gridline-color: %1; }")
                                 .arg(u.jakajaTyyli == 4 ? QStringLiteral("#ffffff") : QStringLiteral("#808080")));
        w->update();
    }
}

void AsetaTekstikenttienUlkoasu(QWidget* ikkuna)
{
    const Ulkoasu u = LueUlkoasu();
    for (const KontrolliTieto& k : Kontrollit(ikkuna)) {
        if (k.laji != KontrolliLaji::Tekstikentta && k.laji != KontrolliLaji::MonirivinenTeksti)
            continue;
        if (auto* w = qobject_cast<QWidget*>(k.olio)) {
            AsetaVarit(w, u);
            AsetaFontti(w, u);
        }
    }
}
