#include "forms/frmSplash.h"

#include <qdrawutil.h>

#include <QFont>
#include <QFontMetricsF>
#include <QFrame>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <QtMath>
#include <array>

#include "forms/look.h"
#include "platform/adaptations.h"

// The picture is compiled into the static windows library, whose resource
// object the linker drops unless something names it.
static void LoadSplashResources() { Q_INIT_RESOURCE(splash); }

namespace {

using look::FontSpec;
using look::Twips;

// Without a title bar the window still shows the raised edge of a fixed
// dialog border, drawn around the client area.
constexpr int kBorderPx = 2;
constexpr Twips kClientArea = {0, 0, 7380, 4245};
constexpr Twips kFrame1 = {120, 120, 7080, 4050};
constexpr Twips kCommand1 = {4440, 2280, 1095, 495};
constexpr char kCommand1Caption[] = "Start";

enum class Kind {
  Sized,  // a label sized to its text: keeps Left, Top; the table gives the design size
  Fixed,  // a label of fixed size
  Picture,
};

struct FrameChild {
  const char* name;
  Kind kind;
  Twips place;  // from the frame's top-left corner
  const char* text;
  FontSpec font;
};

constexpr char kPicture[] = ":/splash/splash.jpg";

constexpr FontSpec kTitleFont = {"Arial", 18, true};
constexpr FontSpec kProductFont = {"Arial", 32.25, true};
constexpr FontSpec kSmallPrintFont = {"Arial", 8.25, false};
constexpr FontSpec kTaglineFont = {"Times New Roman", 12, false};
constexpr FontSpec kNoteFont = {"Times New Roman", 8.25, false};
constexpr FontSpec kNoFont = {nullptr, 0, false};

// The frame's children, topmost first: the picture hides the empty product
// name, and the copyright line lies over the top of the company line.
// clang-format off
constexpr std::array<FrameChild, 7> kFrameChildren = {{
    // name               kind            Left, Top, Width, Height  text                             font
    {"Label2",            Kind::Sized,   {4080, 1560, 1560, 210},  "Know where you stand.",         kNoteFont},
    {"Label1",            Kind::Sized,   {3480, 1080, 2790, 285},  "Calculate your GPA with ease.", kTaglineFont},
    {"imgLogo",           Kind::Picture, {360, 795, 2535, 2745},   kPicture,                        kNoFont},
    {"lblCopyright",      Kind::Fixed,   {3720, 3060, 2415, 255},  "\u00a9 2026 Tallisk developers", kSmallPrintFont},
    {"lblCompany",        Kind::Fixed,   {3720, 3270, 2415, 255},  "Free software, MIT licence",    kSmallPrintFont},
    {"lblProductName",    Kind::Sized,   {2520, 1140, 180, 765},   "",                              kProductFont},
    {"lblCompanyProduct", Kind::Sized,   {3240, 480, 3240, 435},   "Tallisk " TALLISK_VERSION,      kTitleFont},
}};
// clang-format on

QLabel* MakeFrameChild(const FrameChild& child, QWidget* frame) {
  auto* label = new QLabel(frame);
  label->setObjectName(QString::fromLatin1(child.name));
  label->setFocusPolicy(Qt::NoFocus);
  const QRect place = look::ToPixels(child.place);
  if (child.kind == Kind::Picture) {
    // Decoded straight at the size it is shown: the photograph is far larger
    // than its box, and reading it whole would slow the start of every run.
    QImageReader reader(QString::fromLatin1(child.text));
    const qreal ratio = label->devicePixelRatioF();
    reader.setScaledSize(place.size() * ratio);
    QPixmap picture = QPixmap::fromImage(reader.read());
    picture.setDevicePixelRatio(ratio);
    label->setPixmap(picture);
    label->setScaledContents(true);  // fills its box exactly, proportions not kept
    label->setGeometry(place);
    return label;
  }
  label->setText(QString::fromUtf8(child.text));
  label->setTextFormat(Qt::PlainText);
  label->setFont(look::MakeFont(child.font));
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  label->setAutoFillBackground(true);  // opaque, in the dialog colour
  if (child.kind == Kind::Sized) {
    // The size of the text itself, so an empty label has no width at all
    // (QLabel's own size hint would keep some room and peek out from under
    // the picture).
    const QSizeF text = QFontMetricsF(label->font()).size(Qt::TextSingleLine, label->text());
    label->setGeometry(QRect(place.topLeft(), QSize(qCeil(text.width()), qCeil(text.height()))));
  } else {
    label->setGeometry(place);
  }
  return label;
}

}  // namespace

frmSplash::frmSplash(QWidget* parent) : QDialog(parent, Qt::Tool | Qt::FramelessWindowHint) {
  LoadSplashResources();
  setObjectName("frmSplash");
  setModal(true);
  // The main window is shown only once the splash has gone: closing the
  // splash, the one window up, must not end the program.
  setAttribute(Qt::WA_QuitOnClose, false);

  // A tool window keeps the program off the taskbar while only the splash
  // is up, and still takes the keyboard focus.
  const QSize client = look::ToPixels(kClientArea).size();
  setFixedSize(client + QSize(2 * kBorderPx, 2 * kBorderPx));
  client_ = new QWidget(this);
  client_->setObjectName("clientArea");
  client_->setGeometry(QRect(QPoint(kBorderPx, kBorderPx), client));
  client_->setFixedSize(client);
  // Laid out inside the border, so that it stays centred in a window that a
  // compositor makes larger (see platform/adaptations.h).
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kBorderPx, kBorderPx, kBorderPx, kBorderPx);
  layout->addWidget(client_);

  Frame1_ = new QFrame(client_);
  Frame1_->setObjectName("Frame1");
  Frame1_->setFrameStyle(QFrame::Box | QFrame::Sunken);  // the etched outline of a captionless frame
  Frame1_->setFocusPolicy(Qt::NoFocus);
  Frame1_->setGeometry(look::ToPixels(kFrame1));
  Frame1_->installEventFilter(this);

  // Built bottom first, so that each new child stacks above the last.
  for (auto child = kFrameChildren.rbegin(); child != kFrameChildren.rend(); ++child) {
    MakeFrameChild(*child, Frame1_);
  }
  // Without a title bar the window has no caption for a screen reader to say:
  // it is named by the product line. A screen reader reads the labels it shows,
  // the tagline among them, with the window; a description repeating the
  // tagline would have it said twice.
  setAccessibleName(Frame1_->findChild<QLabel*>("lblCompanyProduct")->text());

  Command1_ = new QPushButton(QString::fromLatin1(kCommand1Caption), client_);
  Command1_->setObjectName("Command1");
  Command1_->setGeometry(look::ToPixels(kCommand1));
  Command1_->setFont(look::MakeFont(look::kDialogFont));
  // Enter and space close the splash through the key preview, like every
  // other character, not by pressing a default button.
  Command1_->setAutoDefault(false);
  Command1_->setDefault(false);
  Command1_->raise();
  Command1_->setFocus();
  Command1_->installEventFilter(this);
  connect(Command1_, &QPushButton::clicked, this, &QDialog::accept);
}

bool frmSplash::isOnBareFrame(const QPoint& framePos) const {
  return Frame1_->rect().contains(framePos) && Frame1_->childAt(framePos) == nullptr;
}

bool frmSplash::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Command1_ && event->type() == QEvent::KeyPress) {
    // Key preview: the splash sees the key before the focused button does.
    if (!static_cast<QKeyEvent*>(event)->text().isEmpty()) {
      accept();
      return true;
    }
  } else if (watched == Frame1_) {
    // Labels and the picture ignore mouse presses, so Qt passes a click on
    // them up to the frame; only the frame's own background counts.
    if (event->type() == QEvent::MouseButtonPress) {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      pressedOnBareFrame_ = mouse->button() == Qt::LeftButton && isOnBareFrame(mouse->position().toPoint());
    } else if (event->type() == QEvent::MouseButtonRelease) {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      const bool click =
          pressedOnBareFrame_ && mouse->button() == Qt::LeftButton && isOnBareFrame(mouse->position().toPoint());
      pressedOnBareFrame_ = false;
      if (click) {
        accept();
        return true;
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

void frmSplash::keyPressEvent(QKeyEvent* event) {
  // Keys reach the window itself when no control has the focus.
  if (!event->text().isEmpty()) {
    accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void frmSplash::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  qDrawWinPanel(&painter, contentsRect(), palette(), /*sunken=*/false);
  QDialog::paintEvent(event);
}

void frmSplash::showEvent(QShowEvent* event) {
  if (!event->spontaneous()) {
    platform::CentreOnScreen(this);
    platform::ActivateToolWindowOnceShown(this);
  }
  QDialog::showEvent(event);
}
