#pragma once

#include <QString>
#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPushButton;

// The search-and-replace window: a search entry with the case tick box, a
// replace entry, and a row of buttons. It only asks; the editor does the
// searching and replacing on its signals. Not modal: the main window stays
// usable beside it, and it stays in front of its owner.
//
// Return in the search entry asks for a search, in the replace entry for a
// replacement; no button is a default button, so each Return asks once.
// 閉じる, Escape and the window's close button all ask to close; the
// window does not close itself, the editor destroys it.
class SearchWindow : public QWidget
{
    Q_OBJECT

public:
    explicit SearchWindow(QWidget *owner);

    QString search_text() const;
    QString replace_text() const;

    QLineEdit *search_entry() const { return _search_entry; }
    QLineEdit *replace_entry() const { return _replace_entry; }
    QCheckBox *case_box() const { return _case_box; }
    QPushButton *search_button() const { return _search_button; }
    QPushButton *replace_button() const { return _replace_button; }
    QPushButton *replace_all_button() const { return _replace_all_button; }
    QPushButton *previous_button() const { return _previous_button; }
    QPushButton *next_button() const { return _next_button; }
    QPushButton *close_button() const { return _close_button; }

Q_SIGNALS:
    void search_requested();
    void replace_requested();
    void replace_all_requested();
    void previous_requested();
    void next_requested();
    void close_requested();
    void case_sensitivity_changed(bool case_sensitive);

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QPushButton *add_button(const QString &label, int characters);

    QLineEdit *_search_entry;
    QLineEdit *_replace_entry;
    QCheckBox *_case_box;
    QPushButton *_search_button;
    QPushButton *_replace_button;
    QPushButton *_replace_all_button;
    QPushButton *_previous_button;
    QPushButton *_next_button;
    QPushButton *_close_button;
};
