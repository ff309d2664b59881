#pragma once
// A statement prepared once and run many times with new values, for the
// routines that write or read many rows as one batch (imports, bulk edits,
// balance upkeep): the statement text is parsed once, not once per row.
// Values are bound as Tietokanta::Suorita binds them. The statement belongs
// to the connection it was made on and must not outlive it.
#include "platform/db/tietokanta.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <string>
#include <string_view>

// A text as the UTF-8 the layer binds for it (Sido of a QString), into
// `kohde`: the bytes SidoUtf8Sellaisenaan takes.
void TekstinUtf8(QStringView teksti, std::string& kohde);
// UTF-8 as Lukija::Utf8 hands it into `kohde` as SidoUtf8 would bind it (a
// text that is not valid UTF-8 as a QString made of it stores it): the bytes
// SidoUtf8Sellaisenaan then takes, for a writer that makes its texts on
// another thread than the one that binds them.
void SidottavaUtf8(std::string_view teksti, std::string& kohde);

class ValmisLause {
public:
    // Prepares the statement; fails (Virhe) like Suorita.
    ValmisLause(Tietokanta& db, const QString& sql);
    ~ValmisLause();
    ValmisLause(const ValmisLause&) = delete;
    ValmisLause& operator=(const ValmisLause&) = delete;

    int Parametreja() const;
    // Binds one value (i from 1); it stays bound until bound again.
    void Sido(int i, const QVariant& arvo);
    void SidoLuku(int i, double arvo);
    void SidoKokonaisluku(int i, qint64 arvo);
    void SidoNull(int i);
    // Binds a text as Sido(QVariant(teksti)) does, without the QVariant; the
    // text's UTF-8 is kept in the statement until bound again.
    void SidoTeksti(int i, QStringView teksti);
    // Binds a text given as UTF-8 (as Lukija::Utf8 hands it) without making a
    // QString; the same text is stored as Sido(QString::fromUtf8(teksti))
    // would store. The bytes must stay as they are until the statement has run.
    void SidoUtf8(int i, std::string_view teksti);
    // Binds UTF-8 made by TekstinUtf8 (or bytes known to be the same) as it
    // stands: no check and no copy, for writers that keep many rows' texts
    // encoded (imports). A NUL must follow the bytes, so the engine need not
    // copy a text to end it; they must stay as they are until the statement
    // has run.
    void SidoUtf8Sellaisenaan(int i, std::string_view teksti);
    // Runs the statement to its end with the values bound; returns the
    // rows it changed.
    int Aja();
    // Binds every value (their count must match) and runs.
    int Suorita(const QVariantList& arvot);

    // Reading: after the values are bound, Seuraava steps to the next row
    // (false after the last); Nollaa ends the walk so the statement can run
    // again.
    bool Seuraava();
    void Nollaa();
    bool OnNull(int i) const;
    qint64 Kokonaisluku(int i) const;
    // The value's text as UTF-8, valid until the next Seuraava; empty for Null.
    std::string_view Utf8(int i) const;
    // The value as Tietokanta::Rivit hands it (the declared type decides).
    QVariant Arvo(int i) const;

private:
    struct Tila;
    std::unique_ptr<Tila> t_;
};
