/*
 * Builds the contents of the main window and routes its events to the editor's operations. The
 * constructor makes the application keys, then the menus and widgets, then the highlighter on the
 * text area's document, and after those sets the lexer, theme and labels. From then on input
 * arrives in two ways: menu commands call the operations directly, while eventFilter sees the
 * events of the window, the text area and its viewport first and either consumes them or lets them
 * pass. Both rely on `text`, which is set while the layout is built and cleared at the start of
 * the destructor.
 */
#include "app/text_editor.h"

#include "highlight/lexer.h"
#include "highlight/token_type_registry.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextDocument>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <utility>

#include "app/application_keys.h"
#include "app/menu_bar_style.h"
#include "app/menu_builder.h"
#include "app/qt_dialogs.h"
#include "view/line_repaint_layout.h"
#include "view/text_area.h"
#include "view/widget_colours.h"
#include "colour/hex_colour.h"
#include "highlight/buffer_highlighter.h"
#include "highlight/language_modes.h"
#include "highlight/text_classes.h"
#include "text/plain_text.h"
#include "view/line_number_gutter.h"
#include "view/status_bar.h"

namespace {

// "Consolas" is asked for first; where it is missing, a monospace family
// stands in, the same one for the text area and the gutter.
QFont make_editor_font(int size)
{
    QFont font(QStringLiteral("Consolas"), size);
    // Qt tries the families in this order, and also takes a character that one family lacks from a
    // later one, so Japanese text still shows when the first family found has no glyphs for it.
    font.setFamilies({QStringLiteral("Consolas"), QStringLiteral("DejaVu Sans Mono"),
                      QStringLiteral("IPAGothic"), QStringLiteral("monospace")});
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    return font;
}

}  // namespace

// Members are initialised in the order the header declares them, not in the order of this list.
// That order matters: current_comment_token is looked up with comment_tokens and language_mode, so
// both must be declared before it. With language_mode starting as "python", the first token is the
// one for Python. The two lambdas given to _syntax_tags capture this and look names and colours up
// when called, so they follow later colour changes.
TextEditor::TextEditor(QMainWindow *root_window, Dialogs *dialogs)
    : QObject(root_window),
      root(root_window),
      editor_font(make_editor_font(12)),
      line_number_font(make_editor_font(12)),
      _text_mode_pattern(TextClasses::pattern()),
      _hex_color_pattern(HexColour::pattern()),
      _default_syntax_colors(default_colours::syntax_colors()),
      syntax_colors(_default_syntax_colors),
      _default_text_mode_colors(default_colours::text_mode_colors()),
      text_mode_colors(_default_text_mode_colors),
      _default_zenkaku_colors(default_colours::zenkaku_colors()),
      zenkaku_colors(_default_zenkaku_colors),
      color_palette(default_colours::color_palette()),
      color_labels(default_colours::color_labels()),
      comment_tokens(language_modes::comment_tokens()),
      current_comment_token(comment_tokens.value(language_mode)),
      _syntax_tags(
          tag_table, [this](int type) { return lexer_service.token_types().full_name(type); },
          [this](int type) { return QColor(_token_color(type)); }),
      _dialogs(dialogs)
{
    // _own_dialogs stays empty when the caller passes its own Dialogs; those remain the caller's
    // and have to outlive the editor, which keeps only the pointer.
    if (!_dialogs) {
        _own_dialogs = std::make_unique<QtDialogs>();
        _dialogs = _own_dialogs.get();
    }
    root->resize(1000, 700);

    // Comes before _setup_widgets, because _build_menus dereferences _keys.
    _keys = new ApplicationKeys(root, this);
    _setup_widgets();
    // Needs the document of the text area, so the widgets must exist by now. ColourRefresh below
    // in turn takes the highlighter by reference.
    _highlighter = new BufferHighlighter(text->document(), tag_table, _syntax_tags, this);
    _colour_refresh = std::make_unique<ColourRefresh>(tag_table, _syntax_tags, *_highlighter);
    _highlighter->set_formatting_hook(
        [this](const QTextBlock &block) { text->line_layout().set_line_being_formatted(block); });
    // Lines are coloured up to the last visible one before they are drawn;
    // the rest follows while the editor is idle.
    _highlighter->set_eager_limit(text->last_visible_block_number());
    // The limit set above is only the starting value; this callback moves it along with the range
    // about to be drawn, before asking for that range to be ready.
    text->set_before_paint([this](int first_visible_block, int last_visible_block) {
        _highlighter->set_eager_limit(last_visible_block);
        _highlighter->ensure_visible(first_visible_block, last_visible_block);
    });
    // A screen the lexing had not reached is painted again once it has.
    connect(_highlighter, &BufferHighlighter::visible_lines_lexed, text->viewport(), qOverload<>(&QWidget::update));
    _connect_view_refresh();
    _set_lexer(language_mode);
    set_dark_theme();
    _configure_tags();
    _update_language_display();
    _update_font_size_display();
    _update_status_bar();
    _update_title();
    // Connected after the steps above, so a change of the modified flag during setup does not
    // reach _on_text_modified.
    connect(text->document(), &QTextDocument::modificationChanged, this,
            [this](bool) { _on_text_modified(); });
    root->installEventFilter(this);
}

// Must run while the text area still exists, since the pointer is used without a check. The
// window's event filter is still installed at this point; with `text` already null, eventFilter
// leaves early instead of touching a half-deleted widget. Deleting the area also takes it out of
// its parent's children, so the window does not delete it a second time.
TextEditor::~TextEditor()
{
    // The text area, and with it the document, goes first: the highlighter
    // is a child of this, and QSyntaxHighlighter's destructor takes its
    // formats off every line of a document still there, giving each line a
    // layout object to do so (seconds and 380 MB at exit for a file of 1.4
    // million lines). The window would delete the text area after this.
    TextArea *const area = std::exchange(text, nullptr);
    // Nothing here hears of the text area while it goes.
    area->removeEventFilter(this);
    area->viewport()->removeEventFilter(this);
    // The document is a sender of its own, so disconnecting the text area alone would leave the
    // document's signals connected to the editor.
    disconnect(area, nullptr, this, nullptr);
    disconnect(area->document(), nullptr, this, nullptr);
    delete area;
}

// Run by the constructor before the highlighter is made. The search values set at the end equal
// the header's initialisers, so at construction they change nothing.
void TextEditor::_setup_widgets()
{
    _build_menus();
    _build_window_layout();

    find_str.clear();
    search_positions.clear();
    search_index = -1;
    _case_sensitive = false;
}

// Fills the menu bar from left to right; each begin_menu starts the menu that the following
// commands go to. The lambdas capture this, so they may only run while the editor lives.
void TextEditor::_build_menus()
{
    auto *bar_style = new MenuBarStyle;
    // QWidget::setStyle does not take ownership, so the style is made a child of the menu bar and
    // is deleted with it.
    bar_style->setParent(root->menuBar());
    root->menuBar()->setStyle(bar_style);
    MenuBuilder menus(root->menuBar(), *_keys);

    menus.begin_menu(QStringLiteral("ファイル"));
    menus.add_command_with_key(QStringLiteral("新規作成"), QKeySequence(Qt::CTRL | Qt::Key_N), [this] { new_file(); });
    menus.add_command_with_key(QStringLiteral("開く"), QKeySequence(Qt::CTRL | Qt::Key_O), [this] { open_file(); });
    menus.add_command_with_key(QStringLiteral("保存(上書き)"), QKeySequence(Qt::CTRL | Qt::Key_S), [this] { save_file(); });
    menus.add_command(QStringLiteral("別名で保存"), [this] { save_file_as(); });
    menus.add_separator();
    menus.add_command(QStringLiteral("終了"), [this] { _on_close(); });

    menus.begin_menu(QStringLiteral("編集"));
    // Undo, redo, cut, copy and paste give their key as plain text, not as a QKeySequence like
    // Ctrl+N above: the text widget answers these keys itself.
    menus.add_command_showing(QStringLiteral("元に戻す"), QStringLiteral("Ctrl+Z"), [this] { undo(); });
    menus.add_command_showing(QStringLiteral("やり直し"), QStringLiteral("Ctrl+Y"), [this] { redo(); });
    menus.add_separator();
    menus.add_command_showing(QStringLiteral("切り取り"), QStringLiteral("Ctrl+X"), [this] { cut(); });
    menus.add_command_showing(QStringLiteral("コピー"), QStringLiteral("Ctrl+C"), [this] { copy(); });
    menus.add_command_showing(QStringLiteral("貼り付け"), QStringLiteral("Ctrl+V"), [this] { paste(); });
    menus.add_command_with_key(QStringLiteral("全選択"), QKeySequence(Qt::CTRL | Qt::Key_A), [this] { select_all(); });
    menus.add_separator();
    menus.add_command(QStringLiteral("コピー(全文)"), [this] { copy_all_text(); });
    menus.add_command(QStringLiteral("クリア"), [this] { clear_text(); });
    menus.add_separator();
    menus.add_command(QStringLiteral("コメント"), [this] { comment_selection(); });
    menus.add_command(QStringLiteral("アンコメント"), [this] { uncomment_selection(); });
    menus.add_separator();
    menus.add_command(QStringLiteral("行頭に文字追加"), [this] { add_prefix_to_lines(); });
    menus.add_command(QStringLiteral("行頭から文字削除"), [this] { remove_prefix_by_length(); });
    menus.add_separator();
    menus.add_command(QStringLiteral("行末空白を削除"), [this] { remove_trailing_spaces(); });

    menus.begin_menu(QStringLiteral("表示"));
    menus.add_command(QStringLiteral("ダークモード"), [this] { set_dark_theme(); });
    menus.add_command(QStringLiteral("ライトモード"), [this] { set_light_theme(); });
    menus.add_separator();
    menus.add_command(QStringLiteral("文字サイズを拡大"), [this] { change_font_size(1); });
    menus.add_command(QStringLiteral("文字サイズを縮小"), [this] { change_font_size(-1); });
    // 12 is also the size the constructor makes both fonts with, the initial font_size and the
    // size Ctrl+0 returns to; the four have to change together.
    menus.add_command(QStringLiteral("文字サイズを標準に戻す"), [this] { set_font_size(12); });
    menus.add_separator();
    menus.add_command(QStringLiteral("折り返し ON"), [this] { toggle_wrap(true); });
    menus.add_command(QStringLiteral("折り返し OFF"), [this] { toggle_wrap(false); });
    menus.add_separator();
    zenkaku_var = menus.add_check_item(QStringLiteral("全角ハイライト"), [this] { toggle_zenkaku_highlight(); });
    whitespace_var = menus.add_check_item(QStringLiteral("空白文字を可視化"), [this] { toggle_whitespace(); });

    menus.begin_menu(QStringLiteral("言語モード"));
    for (const LanguageMode &mode : language_modes::all()) {
        // The text mode stands apart from the lexer modes.
        if (!mode.has_lexer())
            menus.add_separator();
        // The lambda runs long after the loop has ended, so it captures its own copy of the name.
        const QString name = mode.name;
        menus.add_command(name, [this, name] { change_language(name); });
    }

    menus.begin_menu(QStringLiteral("検索"));
    menus.add_command_with_key(QStringLiteral("検索・置換"), QKeySequence(Qt::CTRL | Qt::Key_F), [this] { open_search_window(); });
    menus.add_command_with_key(QStringLiteral("指定行へジャンプ"), QKeySequence(Qt::CTRL | Qt::Key_G), [this] { open_goto_window(); });

    menus.begin_menu(QStringLiteral("色指定"));
    menus.add_command(QStringLiteral("色指定"), [this] { open_color_settings_window(); });
}

// Stacks three rows: indicators, text frame, status bar. Only the text frame has a stretch factor,
// so it takes all the extra height when the window grows. The text area is made before the gutter,
// which needs it, although the gutter is added to the row first and stands at the left.
void TextEditor::_build_window_layout()
{
    auto *central = new QWidget(root);
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // Indicator row: language at the left taking the free width, then the
    // font size and the wrap state at the right end.
    auto *indicator_row = new QFrame(central);
    auto *indicators = new QHBoxLayout(indicator_row);
    indicators->setContentsMargins(0, 0, 0, 0);
    indicators->setSpacing(0);
    language_label = new QLabel(QString(), indicator_row);
    language_label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    wrap_label = new QLabel(QStringLiteral("折り返し: OFF"), indicator_row);
    wrap_label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    font_size_label = new QLabel(QString(), indicator_row);
    font_size_label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    indicators->addSpacing(10);
    indicators->addWidget(language_label, 1);
    indicators->addWidget(font_size_label);
    indicators->addSpacing(10);
    indicators->addWidget(wrap_label);
    indicators->addSpacing(10);
    column->addWidget(indicator_row);

    // Text frame: the gutter over its whole height, the text area with its
    // own two scrollbars beside it.
    auto *text_frame = new QFrame(central);
    auto *row = new QHBoxLayout(text_frame);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    text = new TextArea(text_frame);
    text->setAutoFillBackground(true);
    text->setFrameShape(QFrame::NoFrame);
    text->setUndoRedoEnabled(true);
    text->document()->setUndoRedoEnabled(true);
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Has no effect while wrapping is off. Once it is on, lines break between words, and a word
    // wider than the view is broken inside.
    text->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    text->setFont(editor_font);
    text->set_padding(6, 4);
    // The distance is in pixels and holds only for the font it was measured with: with a space 7
    // pixels wide, a tab width of 4 gives stops every 28 pixels. A change of font or size needs it
    // set again.
    text->setTabStopDistance(tab_width * QFontMetricsF(editor_font).horizontalAdvance(QLatin1Char(' ')));
    // With both scrollbars always shown, the viewport does not change size when a longer line or
    // more lines arrive.
    text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The square between the two scrollbars: without a widget of its own the
    // text area paints it in the theme's background.
    auto *corner = new QWidget(text);
    corner->setAutoFillBackground(true);
    text->setCornerWidget(corner);
    line_numbers = new LineNumberGutter(text, text_frame);
    line_numbers->setFont(line_number_font);
    // A click on the gutter leaves the keyboard focus where it is, so typing goes on in the text.
    line_numbers->setFocusPolicy(Qt::NoFocus);
    row->addWidget(line_numbers);
    row->addWidget(text, 1);
    column->addWidget(text_frame, 1);

    auto *status = new StatusBar(QStringLiteral(" "), central);
    status->set_padding(6, 2);
    status->setAutoFillBackground(true);
    status_bar = status;
    column->addWidget(status_bar);

    root->setCentralWidget(central);

    // Two filters are needed: key events go to the text area itself, mouse and wheel events to its
    // viewport.
    text->installEventFilter(this);
    text->viewport()->installEventFilter(this);
    text->setFocus();
}

// Returning true consumes the event, so the watched widget never sees it; false lets it go on as
// usual.
bool TextEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == root && event->type() == QEvent::Close) {
        if (_closing)
            return false;
        // A close event starts out accepted, and Qt closes the window if it is still accepted
        // afterwards, even when a filter consumed it. Ignoring it keeps the window open and leaves
        // the decision to _on_close. While _closing is set, the event passes untouched.
        event->ignore();
        _on_close();
        return true;
    }
    if (!text)
        return false;
    // Qt tells only the windows of a new application palette; the text
    // area's scrollbars carry its colours as their own and take them here.
    if (watched == root && event->type() == QEvent::ApplicationPaletteChange) {
        widget_colours::keep_application_look(*text);
        return false;
    }
    if (watched == text) {
        if (event->type() == QEvent::KeyPress)
            return _handle_text_key_press(static_cast<QKeyEvent *>(event));
        if (event->type() == QEvent::KeyRelease) {
            on_key_release(static_cast<QKeyEvent *>(event));
            return false;
        }
    }
    if (watched == text->viewport()) {
        if (event->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            _update_status_bar();
            return false;
        }
        if (event->type() == QEvent::Wheel) {
            auto *wheel = static_cast<QWheelEvent *>(event);
            // Tested as a bit, so Ctrl together with Shift also counts as Ctrl. Both branches
            // consume the event; otherwise the text area would scroll by its own rule as well.
            if (wheel->modifiers() & Qt::ControlModifier)
                on_ctrl_mouse_wheel(wheel);
            else
                on_mouse_wheel(wheel);
            return true;
        }
    }
    return false;
}

// Returns true when the key has been dealt with here. Any key with Ctrl is settled in the first
// block, so Ctrl+Return never reaches the auto-indent.
bool TextEditor::_handle_text_key_press(QKeyEvent *event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        switch (event->key()) {
        // On layouts where plus is Shift and the equals key, the key arrives as plus with Shift
        // held and as equals without it; both enlarge.
        case Qt::Key_Plus:
        case Qt::Key_Equal:
            change_font_size(1);
            return true;
        case Qt::Key_Minus:
            change_font_size(-1);
            return true;
        case Qt::Key_0:
            set_font_size(12);
            return true;
        default:
            return false;
        }
    }
    // Qt::Key_Enter is the one on the keypad. When _on_auto_indent returns false, for instance for
    // a plain Return with no indent to add, the text area breaks the line itself.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return _on_auto_indent(event);
    return false;
}

// Runs for every key released in the text area, arrows and modifiers included, so the work here
// has to stay light. The event is not used, which is why callers may leave it out.
void TextEditor::on_key_release(QKeyEvent *)
{
    update_line_numbers();
    highlight_syntax();
    _update_status_bar();
}

QString TextEditor::buffer_text() const
{
    // The buffer text always ends with a line feed.
    return plain_text::with_line_feeds(text->document()->toRawText()) + QLatin1Char('\n');
}

void TextEditor::_not_available_yet(const QString &command_label)
{
    _dialogs->show_info(root, QStringLiteral("情報"),
                        QStringLiteral("「%1」はまだ使えません。").arg(command_label));
}
