/*
 * Keeps the state of named panels in one process-wide table and tells a single listener when a
 * panel really changes. Writers go through Muuta, which compares the state before and after the
 * change; readers look the table up without adding to it. Edistymislaskuri sits on top: its steps
 * reach the progress panel through se_Edistyminen, which then lets waiting events run so that the
 * change can be painted.
 */
#include "platform/forms/tilapaneelit.h"

#include <QCoreApplication>
#include <QHash>
#include <chrono>

namespace {
struct Tila {
    QHash<QString, TilapaneelinTila> paneelit;  // by the name in lower case
    QHash<QString, QString> nimet;              // the name as first written
    TilapaneeliKuuntelija kuuntelija;
};
Tila& tila()
{
    static Tila t;
    return t;
}

template <class F>
void Muuta(const QString& nimi, F&& muutos)
{
    const QString avain = nimi.toLower();
    // The first spelling is the one the listener gets: after "PanlOhje", a write to "panlohje"
    // changes the same panel and reports "PanlOhje".
    if (!tila().nimet.contains(avain))
        tila().nimet.insert(avain, nimi);
    TilapaneelinTila& p = tila().paneelit[avain];
    const TilapaneelinTila ennen = p;
    muutos(p);
    if (!(p == ennen) && tila().kuuntelija) {
        // A panel added inside the listener can make the hash move its entries, which would leave
        // p dangling.
        const TilapaneelinTila kopio = p;  // the listener may write panels too
        tila().kuuntelija(tila().nimet.value(avain), kopio);
    }
}
}  // namespace

QColor VbVari(quint32 arvo)
{
    // For 0xFF8000 the lowest byte gives red 0, the next green 128 and the third blue 255; the top
    // byte is ignored.
    return QColor(arvo & 0xFF, (arvo >> 8) & 0xFF, (arvo >> 16) & 0xFF);
}

quint32 VbVariArvo(const QColor& vari)
{
    return quint32(vari.red()) | (quint32(vari.green()) << 8) | (quint32(vari.blue()) << 16);
}

void AsetaTilapaneeli(const QString& nimi, const QString& teksti, QColor tausta, QColor edusta)
{
    Muuta(nimi, [&](TilapaneelinTila& p) {
        p.teksti = teksti;
        if (tausta.isValid())
            p.tausta = tausta;
        if (edusta.isValid())
            p.edusta = edusta;
    });
}

void AsetaTilapaneelinVarit(const QString& nimi, QColor tausta, QColor edusta)
{
    Muuta(nimi, [&](TilapaneelinTila& p) {
        if (tausta.isValid())
            p.tausta = tausta;
        if (edusta.isValid())
            p.edusta = edusta;
    });
}

void AsetaTilapaneelinLihavointi(const QString& nimi, bool lihavoitu)
{
    Muuta(nimi, [&](TilapaneelinTila& p) { p.lihavoitu = lihavoitu; });
}

void AsetaTilapaneelinTaytto(const QString& nimi, int tapa, int prosentti)
{
    Muuta(nimi, [&](TilapaneelinTila& p) {
        p.tayttotapa = tapa;
        p.tayttoprosentti = qBound(0, prosentti, 100);
    });
}

void AsetaTilapaneelinTila(const QString& nimi, const TilapaneelinTila& uusi)
{
    Muuta(nimi, [&](TilapaneelinTila& p) {
        p = uusi;
        p.tayttoprosentti = qBound(0, p.tayttoprosentti, 100);
    });
}

QString Tilapaneeli(const QString& nimi)
{
    return tila().paneelit.value(nimi.toLower()).teksti;
}

TilapaneelinTila TilapaneelinTiedot(const QString& nimi)
{
    return tila().paneelit.value(nimi.toLower());
}

void TyhjennaTilapaneelit()
{
    // A list of its own, since the listener called in the loop may add names to the hash.
    const QStringList nimet = tila().nimet.values();
    for (const QString& n : nimet)
        AsetaTilapaneelinTila(n, TilapaneelinTila{});
}

void se_Edistyminen(const QString& teksti)
{
    AsetaTilapaneeli(panlEdistys, teksti);
    DoEvents();
}

namespace {

qint64 NytMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

QString Ryhmiteltyna(qint64 n)
{
    QString t = QString::number(n < 0 ? -n : n);
    // Works from the right so that earlier positions stay valid: "1000000" gets a blank at 4, then
    // at 1. Stopping at 0 keeps "100" free of a leading blank.
    for (qsizetype i = t.size() - 3; i > 0; i -= 3) t.insert(i, QLatin1Char(' '));
    return n < 0 ? QLatin1Char('-') + t : t;
}

Edistymislaskuri::Edistymislaskuri(const QString& teksti, qint64 kaikki)
    : teksti_(teksti), kaikki_(kaikki), seuraava_(NytMs() + 500)
{
}

Edistymislaskuri::~Edistymislaskuri()
{
    // A run too short to have written leaves alone whatever text the panel already shows.
    if (kirjoitettu_) AsetaTilapaneeli(panlEdistys, QString());
}

void Edistymislaskuri::Askel(qint64 maara)
{
    // Counted before the time check, so steps that write nothing still show in the next text.
    tehty_ += maara;
    const qint64 nyt = NytMs();
    if (nyt < seuraava_) return;
    seuraava_ = nyt + 100;
    kirjoitettu_ = true;
    QString t = teksti_ + QLatin1Char(' ') + Ryhmiteltyna(tehty_);
    // A negative total means unknown; a total of 0 is still shown.
    if (kaikki_ >= 0) t += QStringLiteral(" / ") + Ryhmiteltyna(kaikki_);
    se_Edistyminen(t);
}

void DoEvents()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void AsetaTilapaneeliKuuntelija(TilapaneeliKuuntelija kuuntelija)
{
    tila().kuuntelija = std::move(kuuntelija);
}
