#pragma once
// A read-only text view over a file of any length, for printouts and
// listings shown on screen: the file's lines are indexed once
// (Rivihakemisto) and only the lines in view are read, decoded and laid out.
// Opening, paging, jumping to either end, the caret's position and a search
// that finds a line near the caret cost the same at a million lines as at
// ten; memory is the index, some sixteen bytes a line, given back when the
// view closes.
//
// The user moves the caret and selects as in a text box: arrows, Home/End,
// PageUp/PageDown, Ctrl+Home/Ctrl+End, with Shift to select, the mouse, and
// Ctrl+A; Ctrl+C copies the selection (the caret's line when nothing is
// selected and RiviIlmanValintaa is set, as a list of lines copies its
// current line).
#include "platform/system/koodisivu.h"

#include <QAbstractScrollArea>
#include <QString>
#include <algorithm>
#include <compare>
#include <memory>
#include <optional>

class Rivihakemisto;

class Tekstinakyma : public QAbstractScrollArea {
    Q_OBJECT
public:
    // A place in the text: a line and a column, both from 0, the column in characters.
    struct Kohta {
        qint64 rivi = 0;
        qint64 sarake = 0;
        friend bool operator==(const Kohta&, const Kohta&) = default;
        friend auto operator<=>(const Kohta&, const Kohta&) = default;
    };

    explicit Tekstinakyma(QWidget* parent = nullptr);
    ~Tekstinakyma() override;

    // Shows the file from its first line. Failures throw Virhe as the text
    // file readers do; the view is then empty.
    void Avaa(const QString& polku, Koodisivu sivu = Koodisivu::Windows1252);
    // Shows a file another thread is still writing, from its first line: the
    // whole lines written so far (Rivihakemisto's `kesken`). Jatka() takes
    // what was written since, Jatka(true) the rest once the writer has ended;
    // the caret, the selection and the lines in view stay where they are,
    // the scroll bars grow. Ctrl+End, Ctrl+A and a search first take what
    // the writer has written by then, and reach that.
    void AvaaKesken(const QString& polku, Koodisivu sivu = Koodisivu::Windows1252);
    void Jatka(bool valmis = false);
    // The file shown is still being written.
    bool Kesken() const;
    // Shows the same opened file as `toinen` (a copy window), from its first line.
    void Jaa(const Tekstinakyma& toinen);
    // Shows nothing and lets go of the file.
    void Tyhjenna();
    bool Auki() const { return bool(h_); }
    // The opened file's index (nullptr when none).
    const Rivihakemisto* Hakemisto() const { return h_.get(); }

    // Lines of the text: 1 + its line feeds (one line when nothing is shown).
    qint64 Riveja() const;
    qint64 Merkkeja() const;
    QString Rivi(qint64 rivi) const;
    // The whole text, lines joined by "\n" (read in one linear pass).
    QString Teksti() const;

    Kohta Kursori() const { return kursori_; }
    Kohta Ankkuri() const { return ankkuri_; }
    bool OnValinta() const { return kursori_ != ankkuri_; }
    Kohta ValinnanAlku() const { return std::min(kursori_, ankkuri_); }
    Kohta ValinnanLoppu() const { return std::max(kursori_, ankkuri_); }
    // Moves the caret there (clamped to the text) and scrolls it into view;
    // `valitse` keeps the anchor, selecting from it.
    void AsetaKursori(Kohta k, bool valitse = false);
    // Selects [alku, loppu), the caret at its end.
    void Valitse(Kohta alku, Kohta loppu);
    void ValitseKaikki();
    QString ValittuTeksti() const;
    // The place's position in the text (each line end one character).
    qint64 Merkkipaikka(Kohta k) const;

    // The first line in view and how many whole lines the view holds.
    qint64 YlinRivi() const;
    int NakyviaRiveja() const;

    // Searches forward from the selection's end, or backward for the last
    // find lying wholly before its start; when there is none, from the
    // text's start (or back from its end). A find is selected; false when
    // the text has none.
    bool Etsi(const QString& haettava, bool taaksepain, Qt::CaseSensitivity tapa);

    // Ctrl+C with nothing selected copies the caret's line.
    void AsetaRiviIlmanValintaa(bool rivi) { riviIlmanValintaa_ = rivi; }
    // The selection (or as above) to the clipboard.
    void Kopioi();

signals:
    // The caret or the selection moved.
    void KursoriSiirtyi();
    // Lines were added to a file being written (Jatka).
    void Kasvoi();

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    qint64 pituus(qint64 rivi) const;
    Kohta rajattu(Kohta k) const;
    Kohta kohtaPisteessa(const QPoint& p) const;
    int rivinKorkeus() const;
    void paivitaVierityspalkit();
    void naytaKursori();
    std::optional<Kohta> etsiEteen(const QString& haettava, Kohta alku, qint64 loppuRivi, Qt::CaseSensitivity tapa) const;
    std::optional<Kohta> etsiTaakse(const QString& haettava, Kohta loppu, qint64 alkuRivi, Qt::CaseSensitivity tapa) const;

    std::shared_ptr<Rivihakemisto> h_;
    Kohta kursori_, ankkuri_;
    qint64 haluttuSarake_ = 0;  // the column Up and Down keep to
    bool riviIlmanValintaa_ = false;
};
