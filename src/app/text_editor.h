#pragma once

#include <QFont>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>

#include "colour/colour_table.h"
#include "colour/default_colours.h"
#include "dialogs/colour_pickers.h"
#include "editing/line_views.h"
#include "highlight/colour_refresh.h"
#include "highlight/lexer_service.h"
#include "highlight/syntax_tags.h"
#include "highlight/tag_table.h"
#include "search/search_match.h"
#include "view/wheel_accumulator.h"

class QAction;
class QEvent;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMainWindow;
class QWheelEvent;
class QWidget;
class ApplicationKeys;
class BufferHighlighter;
class CharacterCount;
class ColourSettingsDialog;
class ColourSwatch;
class Dialogs;
class GotoLineWindow;
class LineNumberGutter;
class SearchWindow;
class StatusBar;
class TextArea;

// The application object: owns the editor's state, its widgets and windows
// for the whole run. Operations keep the editor's own vocabulary (open_file,
// highlight_syntax, ...); each is a short sequence of steps whose logic lives
// in the subsystem classes. All definitions live in app/, one page of
// orchestration per subsystem (text_editor_files.cpp, ...).
//
// It is a QObject only to filter the events of its widgets; it is a child of
// the main window and goes with it.
class TextEditor : public QObject
{
    Q_OBJECT

public:
    explicit TextEditor(QMainWindow *root, Dialogs *dialogs = nullptr);
    ~TextEditor() override;

    // ---- state ---------------------------------------------------------------
    QMainWindow *root;
    std::optional<QString> filename;
    QString language_mode = QStringLiteral("python");
    QString theme_mode = QStringLiteral("dark");
    bool wrap_mode = false;
    bool highlight_zenkaku = false;
    bool show_whitespace = false;
    int tab_width = 4;
    int font_size = 12;
    int min_font_size = 8;
    int max_font_size = 40;
    QFont editor_font;
    QFont line_number_font;
    // How long a file step runs before its progress dialog shows.
    int busy_dialog_delay_ms = 1000;
    bool _search_window_open = false;
    bool _color_window_open = false;
    QRegularExpression _text_mode_pattern;
    QRegularExpression _hex_color_pattern;
    ColourTable _default_syntax_colors;
    ColourTable syntax_colors;
    ColourTable _default_text_mode_colors;
    ColourTable text_mode_colors;
    ColourTable _default_zenkaku_colors;
    ColourTable zenkaku_colors;
    QStringList color_palette;
    ColourLabels color_labels;
    QHash<QString, QString> comment_tokens;
    QString current_comment_token;

    // ---- highlighting state --------------------------------------------------
    TagTable tag_table;
    LexerService lexer_service;
    const Lexer *lexer = nullptr;
    // Syntax tags configured since the cache was last emptied.
    const QSet<QString> &_configured_tags() const { return _syntax_tags.configured(); }

    // ---- widgets (made by _setup_widgets, owned by root) ----------------
    QAction *zenkaku_var = nullptr;     // check mark of "全角ハイライト"
    QAction *whitespace_var = nullptr;  // check mark of "空白文字を可視化"
    QLabel *language_label = nullptr;
    QLabel *font_size_label = nullptr;
    QLabel *wrap_label = nullptr;
    LineNumberGutter *line_numbers = nullptr;
    TextArea *text = nullptr;
    StatusBar *status_bar = nullptr;

    // ---- search state --------------------------------------------------------
    QString find_str;
    // The results of the last collection as they were found; edits move
    // the marks on the text, not these.
    QVector<SearchMatch> search_positions;
    int search_index = -1;
    bool _case_sensitive = false;
    // The search-and-replace window while it is open.
    QPointer<SearchWindow> search_window;

    // ---- shell: widgets, keys, refresh ---------------------------------------
    void _setup_widgets();
    void on_key_release(QKeyEvent *event = nullptr);

    // ---- document lifecycle --------------------------------------------------
    void _update_title();
    void _on_text_modified();
    bool _confirm_discard();
    void new_file();
    void _on_close();
    // The file named on the command line, once the window is shown: read as
    // open_file reads it, or, where nothing is at `path`, an empty document
    // of that name that the first save creates. A file that cannot be read
    // leaves the untitled document. `line`, when given, takes the cursor to
    // the start of that line (clamped to the document) and into view.
    void open_from_command_line(const QString &path, std::optional<qint64> line = std::nullopt);
    // A file named on the command line in bytes the system's encoding cannot
    // read: no file has the name Qt makes of it, so it is neither read nor
    // taken as a new document of that name (a save would create another
    // file). The error box says so; the untitled document stays.
    void refuse_file_name(const QString &path);

    // ---- colours and themes --------------------------------------------------
    void set_dark_theme();
    void set_light_theme();
    void _set_theme(const QString &mode);
    void _configure_tags();
    void _configure_search_tag();
    void _configure_whitespace_tag();
    void _apply_color_configuration();
    bool _is_valid_hex_color(const std::optional<QString> &value) const;
    QString _normalize_hex_color(const QString &value) const;

    // ---- highlighting --------------------------------------------------------
    void highlight_syntax();
    void change_language(const QString &lang);
    void _set_lexer(const QString &lang);
    void _update_language_display();
    QString _token_color(int token_type) const;
    void toggle_zenkaku_highlight();
    void toggle_whitespace();
    BufferHighlighter *highlighter() const { return _highlighter; }

    // ---- files ---------------------------------------------------------------
    void open_file();
    // Reads `path` in place of the document, as open_file does after its
    // dialog: busy progress, error box, language by extension. True when
    // the file's text is in.
    bool _load_file(const QString &path);
    void save_file();
    void save_file_as();

    // ---- view ----------------------------------------------------------------
    void update_line_numbers();
    void on_mouse_wheel(QWheelEvent *event);
    void _update_status_bar();
    void toggle_wrap(bool state);
    void change_font_size(int delta);
    void set_font_size(int size);
    void on_ctrl_mouse_wheel(QWheelEvent *event);
    void _update_font_size_display();
    // Makes the gutter and the status bar follow every change of the text and
    // every move of the cursor, whatever made it; run once by the constructor.
    void _connect_view_refresh();

    // ---- editing -------------------------------------------------------------
    void undo();
    void redo();
    void cut();
    void copy();
    void paste();
    void select_all();
    void copy_all_text();
    void clear_text();
    void remove_trailing_spaces();
    void comment_selection();
    void uncomment_selection();
    void add_prefix_to_lines();
    void remove_prefix_by_length();
    // Asks through the modal prompt "入力"; the confirmed text, or empty
    // text when the prompt was closed without confirming.
    QString prompt_user(const QString &message);
    // True when it inserted the line break itself, or when the key belongs
    // to the input method's composition (the key is consumed).
    bool _on_auto_indent(QKeyEvent *event);

    // ---- search and navigation -----------------------------------------------
    void on_search(const QString &search_str);
    void _collect_search_results();
    void highlight_search_results();
    void _select_search_result(int index);
    void search_next();
    void search_previous();
    void open_search_window();
    // The search-and-replace window's handlers: 検索 (and Return in the
    // search entry), 置換 (and Return in the replace entry), 全置換, and
    // its closing by 閉じる, Escape or the window's close button.
    void on_search_button();
    void on_replace_button();
    void on_replace_all_button();
    void on_search_window_close();
    void open_goto_window();
    // The go-to-line window's handler: the jump to the line in its entry.
    void on_jump(GotoLineWindow *window);

    // ---- colour settings -----------------------------------------------------
    void open_color_settings_window();
    // The colour settings dialog while it is open, else null.
    ColourSettingsDialog *color_window() const;
    QString _color_label_group(const QString &title) const;
    void _reset_color_dialog(ColourSettingsDialog &dialog);
    void _update_color_sample(QLineEdit *entry, ColourSwatch *sample_frame);
    void _choose_color_for_entry(QLineEdit *entry, ColourSwatch *sample_frame);
    void _open_palette_popup(QLineEdit *entry, ColourSwatch *sample_frame, QWidget *parent);
    void _set_palette_color(const QString &color, QLineEdit *entry, ColourSwatch *sample_frame, QWidget *popup);

    // The buffer text: the document text plus the final line feed that the
    // text area always holds.
    QString buffer_text() const;
    Dialogs &dialogs() const { return *_dialogs; }
    bool busy() const { return _busy; }
    // The application-wide keys; every window of the editor's own registers
    // with it, so that the keys act there too.
    ApplicationKeys &application_keys() const { return *_keys; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void _build_menus();
    void _build_window_layout();
    bool _handle_text_key_press(QKeyEvent *event);
    // The selected lines rewritten by `transform`; the information box with
    // `no_selection` when nothing is selected.
    void _rewrite_selected_lines(const QString &no_selection,
                                 const std::function<std::optional<TextLines>(const TextLines &)> &transform);
    // A collection in `searched`, the text as _searched_text() gives it.
    void _collect_search_results_in(const QString &searched);
    // The text a collection for find_str runs in, with the buffer text's
    // positions.
    QString _searched_text() const;
    // Both search tags off the whole text.
    void _remove_search_marks();
    // Tells the user that a command of a later release is not there yet.
    void _not_available_yet(const QString &command_label);

    WheelAccumulator _wheel;
    void _apply_theme_colours();
    ColourRefresh::Source _tag_colour_source() const;

    SyntaxTags _syntax_tags;
    BufferHighlighter *_highlighter = nullptr;  // child of this
    CharacterCount *_character_count = nullptr;  // child of the document
    std::unique_ptr<ColourRefresh> _colour_refresh;
    ApplicationKeys *_keys = nullptr;  // child of this
    ColourPickers &_colour_pickers();
    std::unique_ptr<ColourPickers> _pickers;  // made on first use
    QPointer<ColourSettingsDialog> _color_window;
    std::unique_ptr<Dialogs> _own_dialogs;
    Dialogs *_dialogs;
    bool _closing = false;
    // The case flag the last collection ran with.
    bool _collected_case_sensitive = false;
    // Set while a file is opened or saved: the commands that would change,
    // save, open or discard the document are ignored meanwhile.
    bool _busy = false;
};
