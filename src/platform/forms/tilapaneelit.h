#pragma once
// The status panels of the main window, for routines that do not include Qt
// Widgets. The panels' state lives here: a routine writes a panel by name and
// the main frame, when it exists, shows the change at once; without a main
// window (in tests) the values are kept all the same and can be read back.
//
// The main window's panels: panlOhje (help and status line), panlVirhe (error
// line), panlPaalle (insert or overwrite mode) and panlEdistys (progress and
// the voucher's debit-credit difference). Names are compared case-blind.
#include <QColor>
#include <QString>
#include <functional>

inline const QString panlOhje = QStringLiteral("panlOhje");
inline const QString panlVirhe = QStringLiteral("panlVirhe");
inline const QString panlPaalle = QStringLiteral("panlPaalle");
inline const QString panlEdistys = QStringLiteral("panlEdistys");

// A colour value of the Basic form (&HBBGGRR: red in the lowest byte).
QColor VbVari(quint32 arvo);
quint32 VbVariArvo(const QColor& vari);

struct TilapaneelinTila {
    QString teksti;
    QColor tausta = QColor(192, 192, 192);  // light grey, 12632256
    QColor edusta = QColor(0, 0, 0);
    bool lihavoitu = false;
    int tayttotapa = 0;        // 0 no fill, 1 filling from left to right
    int tayttoprosentti = 0;   // 0 to 100
    bool operator==(const TilapaneelinTila&) const = default;
};

// Caption; the colours change only when given (a default QColor keeps them).
void AsetaTilapaneeli(const QString& nimi, const QString& teksti, QColor tausta = {}, QColor edusta = {});
void AsetaTilapaneelinVarit(const QString& nimi, QColor tausta, QColor edusta = {});
void AsetaTilapaneelinLihavointi(const QString& nimi, bool lihavoitu);
// Fill (the progress bar): type 0 off or 1 left to right, percent 0..100.
void AsetaTilapaneelinTaytto(const QString& nimi, int tapa, int prosentti);
// The whole state at once (a routine puts back what it remembered).
void AsetaTilapaneelinTila(const QString& nimi, const TilapaneelinTila& tila);

QString Tilapaneeli(const QString& nimi);
TilapaneelinTila TilapaneelinTiedot(const QString& nimi);

// Every panel back to its initial state (a test's fresh start).
void TyhjennaTilapaneelit();

// A progress text of a long run in panlEdistys; lets the screen repaint.
void se_Edistyminen(const QString& teksti);

// A count with a plain blank between thousands ("1 000 000").
QString Ryhmiteltyna(qint64 n);

// The count of a long run in panlEdistys: `teksti`, the count so far and,
// when known, of how many ("Numeroin tositteita: 12 000 / 1 000 000").
// Written at most ten times a second once the run has gone on for half a
// second, so a short run shows nothing and a long one never looks frozen;
// the panel is cleared when the counter ends.
class Edistymislaskuri {
public:
    explicit Edistymislaskuri(const QString& teksti, qint64 kaikki = -1);
    ~Edistymislaskuri();
    Edistymislaskuri(const Edistymislaskuri&) = delete;
    Edistymislaskuri& operator=(const Edistymislaskuri&) = delete;
    void Askel(qint64 maara = 1);

private:
    QString teksti_;
    qint64 kaikki_, tehty_ = 0;
    qint64 seuraava_;  // ms on the steady clock: the next write at the earliest
    bool kirjoitettu_ = false;
};
// Lets waiting events run (screen updates, timers), not the user's input,
// so a long run is not entered again from a menu while it works.
void DoEvents();

// The main frame listens for changes (one listener; empty to stop).
using TilapaneeliKuuntelija = std::function<void(const QString& nimi, const TilapaneelinTila& tila)>;
void AsetaTilapaneeliKuuntelija(TilapaneeliKuuntelija kuuntelija);
