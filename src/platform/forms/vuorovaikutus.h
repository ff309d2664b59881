#pragma once
// Everything a routine asks of the user goes through one replaceable
// interface: messages, questions, input, file, folder, printer and font choice.
// The Qt implementation shows Finnish buttons; tests install a scripted one.
#include <QList>
#include <QString>
#include <QStringList>

// Buttons and icons of a message box, added together as in Basic (vbYesNo + vbQuestion).
enum : int {
    vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3, vbYesNo = 4, vbRetryCancel = 5,
    vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64,
    vbDefaultButton1 = 0, vbDefaultButton2 = 256, vbDefaultButton3 = 512,
};
// What the user answered.
enum : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

struct FonttiValinta {
    QString nimi;
    double koko = 10;
    bool lihavoitu = false, kursivoitu = false, alleviivattu = false;
};

class Vuorovaikutus {
public:
    virtual ~Vuorovaikutus() = default;
    // `tyyli` is buttons + icon + default button; returns vbYes, vbNo, vbCancel ...
    virtual int MsgBox(const QString& teksti, int tyyli = vbOKOnly, const QString& otsikko = QString()) = 0;
    // The typed text; an empty text when cancelled (`peruttu` tells them apart).
    virtual QString InputBox(const QString& kehote, const QString& otsikko = QString(),
                             const QString& oletus = QString(), bool* peruttu = nullptr) = 0;
    // `suodatin` in the form "Kuvaus (*.x)|*.x|Kaikki (*.*)|*.*"; "" when cancelled.
    virtual QString AvaaTiedosto(const QString& otsikko, const QString& kansio, const QString& suodatin) = 0;
    virtual QString TallennaTiedosto(const QString& otsikko, const QString& oletus, const QString& suodatin) = 0;
    virtual QString ValitseKansio(const QString& otsikko, const QString& kansio) = 0;
    // The chosen printer's name; "" when cancelled.
    virtual QString ValitseTulostin(const QString& nykyinen) = 0;
    // False when cancelled.
    virtual bool ValitseFontti(FonttiValinta& fontti) = 0;
    // A colour as 0x00BBGGRR (the stored order of colour numbers); false when
    // cancelled. Without a dialog of its own an interface answers cancel.
    virtual bool ValitseVari(qint64& /*vari*/) { return false; }
    // A passing notice in the status area (no answer expected).
    virtual void Tilarivi(const QString& /*teksti*/) {}
};

// The interface in use; the Qt one unless a test installed another. On a
// thread the program started (Saie) it is one that hands each question to
// the thread that started it, up to the window thread, where only a window
// may be shown.
Vuorovaikutus& UI();
// Installs another implementation (nullptr restores the Qt one); returns the previous.
Vuorovaikutus* AsetaVuorovaikutus(Vuorovaikutus* uusi);

// Shorthands in the Basic style.
inline int MsgBox(const QString& teksti, int tyyli = vbOKOnly, const QString& otsikko = QString())
{
    return UI().MsgBox(teksti, tyyli, otsikko);
}
inline QString InputBox(const QString& kehote, const QString& otsikko = QString(), const QString& oletus = QString(),
                        bool* peruttu = nullptr)
{
    return UI().InputBox(kehote, otsikko, oletus, peruttu);
}

// The title of a box shown without one: the program's name.
QString OletusOtsikko();
// The parts of a message box style: the answers of its buttons in order, its
// icon (vbCritical ... vbInformation, 0 for none), the default button's place
// (0, 1 or 2) and the Finnish caption of a button.
QList<int> MsgBoxVastaukset(int tyyli);
int MsgBoxKuvake(int tyyli);
int MsgBoxOletusnappi(int tyyli);
QString MsgBoxNapinTeksti(int vastaus);
// A filter "Kuvaus (*.x)|*.x|Kaikki (*.*)|*.*" in the form of Qt's file
// dialogs: "Kuvaus (*.x);;Kaikki (*.*)"; patterns separated by ";" become blanks.
QString QtSuodatin(const QString& suodatin);
// Lets the printer ask through this interface for the file of a job on the
// PDF file printer (a save dialog). The program's start-up calls it once.
void AsennaTulostustiedostonKysyja();
