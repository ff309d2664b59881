#pragma once
// Option buttons and check boxes whose caption wraps onto further lines when
// the window is narrower than the caption. Some choices explain themselves in
// a sentence or two; on one line such a caption would make the window wider
// than the screen. The caption stays the button's text as it stands, and a
// click on the indicator or anywhere on the wrapped caption chooses, as on a
// plain button. A caption of up to about 30 characters stays on one line.
#include <QCheckBox>
#include <QRadioButton>

template <class Nappi>
class RivittyvaNappi : public Nappi {
public:
    explicit RivittyvaNappi(QWidget* isa = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int leveys) const override;

protected:
    void paintEvent(QPaintEvent* e) override;
    bool hitButton(const QPoint& kohta) const override;

private:
    QRect Merkki() const;
    // Where the caption starts from the left edge, past the indicator.
    int TekstinAlku() const;
    // The height of the first line, which the indicator stands beside.
    int RivinKorkeus() const;
    // Where the caption stands when the button is the given width.
    QRect TekstinAla(int leveys) const;
};

// An option button and a check box with a wrapping caption.
using RivittyvaValinta = RivittyvaNappi<QRadioButton>;
using RivittyvaRuksi = RivittyvaNappi<QCheckBox>;

extern template class RivittyvaNappi<QRadioButton>;
extern template class RivittyvaNappi<QCheckBox>;
