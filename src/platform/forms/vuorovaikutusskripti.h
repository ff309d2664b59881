#pragma once
// The interaction of tests: the answers are given in advance, in the order in
// which the routine asks, and everything shown is recorded.
//
// Each answer may name a fragment of the text it answers (the message, the
// prompt or the title); the next answer in the queue answers the next
// question when its kind fits and its fragment occurs. A question that the
// queue does not answer is unexpected: it is recorded with its text, the
// failure handler (if any) is called, and the question gets its cancel
// answer (vbCancel, an empty text, "" or false). A plain notice (vbOKOnly)
// is not a question: it gets OK and is only recorded, unless the next answer
// is a message answer whose fragment occurs in it.
#include "platform/forms/vuorovaikutus.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class VuorovaikutusSkripti : public Vuorovaikutus {
public:
    enum class Laji { Viesti, Syote, Avaa, Tallenna, Kansio, Tulostin, Fontti, Tilarivi };

    // One thing shown: its kind, text (message, prompt, dialog title),
    // title and message box style; a file or folder dialog also its start
    // (folder or proposed path) and filter as the routine gave them, an
    // input box its proposed text.
    struct Naytetty {
        Laji laji;
        QString teksti;
        QString otsikko;
        int tyyli = 0;
        QString alku;
        QString suodatin;
    };

    // Answers, queued in order; `osa` is the expected fragment ("" = any).
    VuorovaikutusSkripti& Vastaa(int vastaus, const QString& osa = QString());            // MsgBox
    VuorovaikutusSkripti& Syota(const QString& teksti, const QString& osa = QString());   // InputBox OK
    VuorovaikutusSkripti& PeruSyote(const QString& osa = QString());                      // InputBox Peruuta
    VuorovaikutusSkripti& ValitseAvattava(const QString& polku, const QString& osa = QString());
    VuorovaikutusSkripti& ValitseTallennettava(const QString& polku, const QString& osa = QString());
    VuorovaikutusSkripti& ValitseKansioksi(const QString& kansio, const QString& osa = QString());
    VuorovaikutusSkripti& ValitseTulostimeksi(const QString& nimi);                       // "" = cancel
    VuorovaikutusSkripti& ValitseFontiksi(const FonttiValinta& fontti);
    VuorovaikutusSkripti& PeruFontti();

    // What was shown, in order; the texts and titles alone; whether a
    // fragment occurred in any of them.
    const QList<Naytetty>& Naytetyt() const { return naytetyt_; }
    QStringList Tekstit() const;
    bool Naytettiin(const QString& osa) const;
    // Questions that had no answer, each as "kind: text".
    const QStringList& Odottamattomat() const { return odottamattomat_; }
    // Answers left unused, each described.
    QStringList Kayttamattomat() const;
    // Called with the description of each unexpected question.
    void AsetaVirhekasittelija(std::function<void(const QString&)> f) { virhe_ = std::move(f); }

    int MsgBox(const QString& teksti, int tyyli, const QString& otsikko) override;
    QString InputBox(const QString& kehote, const QString& otsikko, const QString& oletus, bool* peruttu) override;
    QString AvaaTiedosto(const QString& otsikko, const QString& kansio, const QString& suodatin) override;
    QString TallennaTiedosto(const QString& otsikko, const QString& oletus, const QString& suodatin) override;
    QString ValitseKansio(const QString& otsikko, const QString& kansio) override;
    QString ValitseTulostin(const QString& nykyinen) override;
    bool ValitseFontti(FonttiValinta& fontti) override;
    void Tilarivi(const QString& teksti) override;

private:
    struct Vastaus {
        Laji laji;
        QString osa;
        int luku = 0;
        QString teksti;
        bool peru = false;
        FonttiValinta fontti;
    };
    // The next answer when it answers this question; records the question.
    const Vastaus* Seuraava(Laji laji, const QString& teksti, const QString& otsikko, int tyyli, bool kysymys);
    static QString LajinNimi(Laji laji);

    QList<Vastaus> jono_;
    Vastaus kaytetty_;
    QList<Naytetty> naytetyt_;
    QStringList odottamattomat_;
    std::function<void(const QString&)> virhe_;
};
