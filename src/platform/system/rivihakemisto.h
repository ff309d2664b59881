#pragma once
// The lines of a text file of any size without its text in memory: one
// streaming pass notes where each line starts (its byte and its character
// position), and a line or a run of lines is read and decoded only when it
// is asked for. The starts are kept packed: the full byte and character
// position of every 32nd line, and for each line between only how far it
// lies from the line before, in a byte or two. A window over a listing of a
// million lines thus holds three or four bytes a line, and finding a line,
// its length or its position costs the same whatever the file's size.
//
// The text is taken as the program's text box takes a file: a line ends with
// LF and a CR before the LF belongs to the line end; the lines are
// 1 + the number of line feeds, so a file that ends with a line end has an
// empty last line, and an empty file one empty line. A file that starts with
// the UTF-8 byte-order mark is UTF-8 (the mark not part of the text), any
// other is in the code page given.
//
// The file stays open while the object lives: a file replaced under the same
// name (the next screen listing is written beside it and renamed over it)
// leaves this one reading the file it opened.
//
// A file another thread is still writing is indexed as it grows: opened
// `kesken`, only its whole lines (up to the last line feed) are taken, and
// the text seen so far ends with an empty line, as a finished listing does;
// Jatka() takes the lines added since, and Jatka(true) the rest once the
// writer has finished. Each byte is indexed once, however often it is called.
#include "platform/system/koodisivu.h"
#include "platform/system/muisti.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <vector>

class Rivihakemisto {
public:
    // Opens and indexes the file. Failures throw Virhe (53 missing file,
    // 70 no permission, 75 path or access error).
    explicit Rivihakemisto(const QString& polku, Koodisivu sivu = Koodisivu::Windows1252, bool kesken = false);
    Rivihakemisto(const Rivihakemisto&) = delete;
    Rivihakemisto& operator=(const Rivihakemisto&) = delete;

    QString Polku() const { return polku_; }
    Koodisivu Sivu() const { return sivu_; }
    // The file is still being written: Jatka() may add lines.
    bool Kesken() const { return kesken_; }
    // Indexes what was written since the last call; `valmis` when the writer
    // has finished (the last line, also one without a line end, is taken and
    // the file no longer grows). True when lines were added.
    bool Jatka(bool valmis = false);
    bool Utf8() const { return utf8_; }

    qint64 Riveja() const { return riveja_; }
    // Characters of the whole text, each line end one.
    qint64 Merkkeja() const { return alku(riveja_).merkki - 1; }
    // Where the line starts in the text, in characters.
    qint64 RivinAlku(qint64 rivi) const { return alku(rivi).merkki; }
    // Characters of the line, its line end not counted.
    qint64 RivinPituus(qint64 rivi) const { return alku(rivi + 1).merkki - alku(rivi).merkki - 1; }
    // The line in which the character position lies (a position on a line
    // end belongs to the line it ends).
    qint64 RiviPaikassa(qint64 merkki) const;
    // The longest line's characters.
    qint64 Pisin() const { return pisin_; }

    QString Rivi(qint64 rivi) const;
    // Lines [ensimmainen, ensimmainen + maara), as many of them as there are.
    QStringList Rivit(qint64 ensimmainen, qint64 maara) const;
    // Lines [ensimmainen, loppu) as one text, each followed by "\n" but the
    // text's last line (read in one piece: for a search over a run of lines).
    QString Teksti(qint64 ensimmainen, qint64 loppu) const;

private:
    struct Alku {
        qint64 tavu;    // the line's first byte in the file
        qint64 merkki;  // its first character in the text
    };
    // The start of every kLohko-th line in full, and where in koodit_ the
    // steps to the starts of the lines after it in the block begin.
    struct Lohko {
        Alku alku;
        quint64 koodi;
    };
    static constexpr qint64 kLohko = 32;
    // Where line `rivi` starts (rivi == Riveja(): where a line after the
    // text would start).
    Alku alku(qint64 rivi) const;
    // The starts of lines [ensimmainen, loppu], in order.
    std::vector<Alku> alut(qint64 ensimmainen, qint64 loppu) const;
    void lisaa(qint64 tavu, qint64 merkki);
    void indeksoi(bool valmis);
    QByteArray lue(qint64 alku, qint64 loppu) const;
    QString pura(const QByteArray& tavut) const;

    QString polku_;
    Koodisivu sivu_;
    bool utf8_ = false;
    mutable QFile tiedosto_;
    SuuriPuskuri lohkot_;  // a Lohko for each kLohko lines
    SuuriPuskuri koodit_;  // a line's step from the line before: bytes, then bytes less characters (zigzag), each 7 bits a byte
    Alku viimeinen_{0, 0};  // the start of the last line noted
    Alku loppu_{0, 0};      // where a line after the text would start
    qint64 riveja_ = 0;
    qint64 pisin_ = 0;
    bool kesken_ = false;
    // Where indexing goes on: the byte after the last line feed taken and
    // the character where that line starts.
    qint64 seuraavaTavu_ = 0;
    qint64 seuraavaMerkki_ = 0;
};
