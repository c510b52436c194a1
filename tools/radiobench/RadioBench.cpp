/*
 * Turns the radio interface's export table into a grid whose rows call a loaded driver. A row's
 * typed text is split into tokens; the lambda that RB_ROW generates takes them in parameter order,
 * calls the binding and collects what came back in Answer, which CallRow shows. The grid,
 * BenchExports and the binding share one numbering, so a row number indexes all three. A driver
 * must be loaded first, because CallRow returns early for an unbound export.
 */
#include "tools/radiobench/RadioBench.h"

#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include <cstdlib>
#include <map>

#include "platform/core/Paths.h"

namespace radiobench {

// Splits at each bar and keeps empty pieces, so "a||b" gives three tokens and "a|" gives two.
// Empty text gives no token, and a value cannot itself contain a bar.
TBenchArgs::TBenchArgs(const std::string& typed, int32_t side, int32_t event) : Side(side), Event(event) {
    size_t start = 0;
    if (typed.empty()) return;
    for (;;) {
        const size_t bar = typed.find('|', start);
        tokens_.push_back(typed.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
}

// Once the tokens run out this yields an empty string, so a row typed too short still makes its
// call, with zeros or empty text for the rest.
std::string TBenchArgs::Next() { return next_ < tokens_.size() ? tokens_[next_++] : std::string(); }

// Parameters named side or radio come from the spin box and use up no token, so they are not typed
// in the row. "12abc" reads as 12, and text without a leading number as 0.
int32_t TBenchArgs::Int(const char* name) {
    if (std::string(name) == "side" || std::string(name) == "radio") return Side;
    return static_cast<int32_t>(std::strtol(Next().c_str(), nullptr, 10));
}

float TBenchArgs::Float(const char*) { return std::strtof(Next().c_str(), nullptr); }

char TBenchArgs::Char(const char*) {
    const std::string text = Next();
    return text.empty() ? '\0' : text[0];
}

std::string TBenchArgs::Text(const char*) { return Next(); }

// Gives the export a writable, zero-filled copy: "KENT" becomes 261 bytes, four letters and 257
// zeros. A text of 300 characters becomes 301, so it stays terminated too.
std::vector<char> TBenchArgs::Chars(const char*) {
    const std::string text = Next();
    std::vector<char> chars(text.begin(), text.end());
    chars.resize(std::max<size_t>(chars.size() + 1, 261), '\0');
    return chars;
}

void TBenchArgs::Out(const char* name, const std::string& value) {
    if (!Answer.empty()) Answer += "  ";
    Answer += std::string(name) + "=" + value;
}

// Each parameter kind: its local, the argument handed to the binding, and what is shown after.
#define RB_DECL(kind, name) TV_CAT(RB_D_, kind)(name)
// A kind needs all three macros, even where one expands to nothing, because RB_ROW runs the
// parameters through three passes.
#define RB_ARG(kind, name) TV_CAT(RB_A_, kind)(name)
#define RB_OUT(kind, name) TV_CAT(RB_O_, kind)(name)
#define RB_D_NONE(n)
#define RB_A_NONE(n)
#define RB_O_NONE(n)
// The local takes the parameter's name, which therefore cannot be a or b, the lambda's own.
// Separate declarations fix the order in which tokens are taken; C++ does not fix the order in
// which a call's arguments are evaluated.
#define RB_D_I32(n) const int32_t n = a.Int(#n);
#define RB_A_I32(n) n
#define RB_O_I32(n)
// The cast keeps the low eight bits: a typed 300 arrives as 44.
#define RB_D_U8(n) const uint8_t n = static_cast<uint8_t>(a.Int(#n));
#define RB_A_U8(n) n
#define RB_O_U8(n)
#define RB_D_F32(n) const float n = a.Float(#n);
#define RB_A_F32(n) n
#define RB_O_F32(n)
#define RB_D_CH(n) const char n = a.Char(#n);
#define RB_A_CH(n) n
#define RB_O_CH(n)
#define RB_D_EVENT(n) const int32_t n = a.Event;
#define RB_A_EVENT(n) n
#define RB_O_EVENT(n)
#define RB_D_I32P(n) int32_t n = 0;
#define RB_A_I32P(n) &n
#define RB_O_I32P(n) a.Out(#n, std::to_string(n));
#define RB_D_I16P(n) int16_t n = 0;
#define RB_A_I16P(n) &n
#define RB_O_I16P(n) a.Out(#n, std::to_string(n));
#define RB_D_U8P(n) uint8_t n = 0;
#define RB_A_U8P(n) &n
#define RB_O_U8P(n) a.Out(#n, std::to_string(n));
#define RB_D_F32P(n) float n = 0;
#define RB_A_F32P(n) &n
#define RB_O_F32P(n) a.Out(#n, std::to_string(n));
#define RB_D_TEXT(n) const std::string n = a.Text(#n);
#define RB_A_TEXT(n) n.c_str()
#define RB_O_TEXT(n)
#define RB_D_WTEXT(n) std::vector<char> n = a.Chars(#n);
#define RB_A_WTEXT(n) n.data()
#define RB_O_WTEXT(n) a.Out(#n, n.data());
// One byte more than the 1024 that LEN hands over, so an export that fills that length leaves the
// last zero, where the text shown ends.
#define RB_D_BUF(n) std::vector<char> n(1025, '\0');
#define RB_A_BUF(n) n.data()
#define RB_O_BUF(n) a.Out(#n, n.data());
#define RB_D_LEN(n) const int32_t n = 1024;
#define RB_A_LEN(n) n
#define RB_O_LEN(n)
#define RB_FIXED(size, n)                                   \
    ::tovra::interfaces::TModuleBuffer<size> n;
#define RB_D_BUF1(n) RB_FIXED(1, n)
#define RB_D_BUF11(n) RB_FIXED(11, n)
#define RB_D_BUF13(n) RB_FIXED(13, n)
#define RB_D_BUF20(n) RB_FIXED(20, n)
#define RB_D_BUF100(n) RB_FIXED(100, n)
#define RB_D_BUF200(n) RB_FIXED(200, n)
#define RB_D_BUF260(n) RB_FIXED(260, n)
#define RB_D_BUF261(n) RB_FIXED(261, n)
#define RB_A_BUF1(n) n
#define RB_A_BUF11(n) n
#define RB_A_BUF13(n) n
#define RB_A_BUF20(n) n
#define RB_A_BUF100(n) n
#define RB_A_BUF200(n) n
#define RB_A_BUF260(n) n
#define RB_A_BUF261(n) n
#define RB_O_BUF1(n) a.Out(#n, n.Text());
#define RB_O_BUF11(n) a.Out(#n, n.Text());
#define RB_O_BUF13(n) a.Out(#n, n.Text());
#define RB_O_BUF20(n) a.Out(#n, n.Text());
#define RB_O_BUF100(n) a.Out(#n, n.Text());
#define RB_O_BUF200(n) a.Out(#n, n.Text());
#define RB_O_BUF260(n) a.Out(#n, n.Text());
#define RB_O_BUF261(n) a.Out(#n, n.Text());
#define RB_D_LEN100(n) const int32_t n = 100;
#define RB_A_LEN100(n) n
#define RB_O_LEN100(n)
#define RB_D_LEN200(n) const int32_t n = 200;
#define RB_A_LEN200(n) n
#define RB_O_LEN200(n)

// Makes one table entry: the name, the parameter list as text for the tooltip, and a lambda that
// declares the locals, makes the call and reports the out values. RESULT and NEUTRAL go unused, so
// an export's return value does not reach the answer. The trailing comma joins the rows into an
// initializer list.
#define RB_ROW(NAME, RESULT, PARAMS, NEUTRAL)                                                    \
    {#NAME, #PARAMS, [](TBenchBinding& b, TBenchArgs& a) {                  \
         (void)a;                                                                                \
         TV_MAP(RB_DECL, TV_EMPTY, PARAMS)                                                       \
         b.NAME(TV_MAP(RB_ARG, TV_COMMA, PARAMS));                                               \
         TV_MAP(RB_OUT, TV_EMPTY, PARAMS)                                                        \
     }},

const std::vector<TBenchExport>& BenchExports() {
    static const std::vector<TBenchExport> exports = {RADIOBENCH_TABLE_EXPORTS(RB_ROW)};
    return exports;
}

// Commas do not split, so "CW,14025000" is one token while "0|CQ TEST" is two. The radio number is
// left out because Int takes it from the spin box. A name without an entry starts empty.
std::string DefaultArguments(const std::string& name, const std::string& settings, const std::string& port,
                             const std::string& folder) {
    static const std::map<std::string, std::string> values = {
        {"STOREVFOMEMORY", "CW,14025000"},
        {"CHANGEFREQUENCY", "14025000"},
        {"CHANGESUBFREQUENCY", "14030000"},
        {"CHANGEPADDLESPEED", "25"},
        {"INCREMENTPADDLESPEED", "2"},
        {"SENDMORSEMESSAGE", "TEST"},
        {"SENDAUTOREPEATMESSAGE", "CQ TEST|CQ|3000"},
        {"SETAUTOREPEATDELAYTIME", "3"},
        {"CHANGEMODE", "3"},
        {"SETBAUDRATE", "38400"},
        {"SETMSGATINDEX", "0|CQ TEST"},
        {"RUNMACRO", "CQ"},
        {"SETSTARTTIME", "01/01/2026 00:00:00"},
        {"SETENDTIMES", "01/02/2026 00:00:00|01/02/2026 00:00:00"},
        {"SETCURRENTCOUNTY", "KENT|Kent|Kilo Echo"},
        {"FOCUSVFOKNOB", "A"},
    };
    if (name == "CONNECTRADIO") return settings + "|" + port;
    if (name == "SETRADIODIRECTORY" || name == "UPDATEBANDLIMITS") return folder;
    const auto it = values.find(name);
    return it == values.end() ? std::string() : it->second;
}

TfmRadioBench::TfmRadioBench(QWidget* owner) : TForm(owner) {
    setObjectName("fmRadioBench");
    setWindowTitle("Radio Driver Test Bench");
    resize(900, 640);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    const auto field = [&](const char* name, const char* caption, const QString& text) {
        top->addWidget(new QLabel(caption, this));
        auto* edit = new QLineEdit(text, this);
        edit->setObjectName(name);
        top->addWidget(edit);
        return edit;
    };
    ebDriver = field("ebDriver", "Driver", "Brantor.dll");
    ebFolder = field("ebFolder", "Folder", QString::fromStdString(NormalizePath(PathJoin(ProgramFolder(), "../bin"))));
    ebDirectory = field("ebDirectory", "Files", QDir::tempPath());
    ebSettings = field("ebSettings", "Settings", "K3,Brantor.dll,38400,8,1,NONE,0,NRND");
    ebPort = field("ebPort", "Port", "COM6");
    top->addWidget(new QLabel("Radio", this));
    seSide = new QSpinBox(this);
    seSide->setObjectName("seSide");
    seSide->setRange(1, 2);
    top->addWidget(seSide);
    bnLoad = new QPushButton("Load", this);
    bnLoad->setObjectName("bnLoad");
    top->addWidget(bnLoad);
    bnCallAll = new QPushButton("Call All", this);
    bnCallAll->setObjectName("bnCallAll");
    top->addWidget(bnCallAll);
    layout->addLayout(top);
    lbStatus = new QLabel("No driver loaded", this);
    lbStatus->setObjectName("lbStatus");
    lbStatus->setWordWrap(true);
    layout->addWidget(lbStatus);
    sgExports = new QTableWidget(0, 4, this);
    sgExports->setObjectName("sgExports");
    sgExports->setHorizontalHeaderLabels({"Export", "Arguments", "", "Answer"});
    sgExports->horizontalHeader()->setStretchLastSection(true);
    sgExports->verticalHeader()->setVisible(false);
    layout->addWidget(sgExports);
    connect(bnLoad, &QPushButton::clicked, this, [this] { bnLoadClick(); });
    connect(bnCallAll, &QPushButton::clicked, this, [this] { bnCallAllClick(); });
    // Comes last because it reads the settings, port and files fields and fills the grid created
    // above.
    FillRows();
}

TfmRadioBench::~TfmRadioBench() {
    // A radio still connected is let go before its module goes.
    if (binding_.Has(TBenchBinding::kDISCONNECTRADIO)) {
        // Both sides are released, since the spin box may have changed between connecting and
        // closing.
        binding_.DISCONNECTRADIO(1);
        binding_.DISCONNECTRADIO(2);
    }
    binding_.Clear();
}

// Runs at construction and again after a load, so loading a driver puts the start values back over
// edited arguments and empties the answers. Qt deletes the replaced items and buttons.
void TfmRadioBench::FillRows() {
    const auto& exports = BenchExports();
    sgExports->setRowCount(static_cast<int>(exports.size()));
    for (int row = 0; row < static_cast<int>(exports.size()); ++row) {
        auto* name = new QTableWidgetItem(exports[row].Name);
        name->setFlags(name->flags() & ~Qt::ItemIsEditable);
        name->setToolTip(exports[row].Parameters);
        sgExports->setItem(row, 0, name);
        sgExports->setItem(row, 1, new QTableWidgetItem(QString::fromStdString(DefaultArguments(
                                       exports[row].Name, ebSettings->text().toStdString(), ebPort->text().toStdString(),
                                       ebDirectory->text().toStdString()))));
        auto* call = new QPushButton("Call", sgExports);
        call->setObjectName(QString("bnCall") + exports[row].Name);
        call->setEnabled(false);
        // The button keeps its row number, so rows must stay in table order; sorting the grid
        // would pair an export with another row's arguments.
        connect(call, &QPushButton::clicked, this, [this, row] { CallRow(row); });
        sgExports->setCellWidget(row, 2, call);
        sgExports->setItem(row, 3, new QTableWidgetItem(""));
    }
    sgExports->resizeColumnToContents(0);
    sgExports->setColumnWidth(1, 260);
}

bool TfmRadioBench::bnLoadClick() {
    // The old bindings go before the loader runs, so nothing of the previous driver stays callable
    // if this load fails.
    binding_.Clear();
    const std::string path = PathJoin(ebFolder->text().toStdString(), ebDriver->text().toStdString());
    if (!module_.Load(path)) {
        lbStatus->setText(QString::fromStdString("Failure loading the RadioLib: " + module_.LastError()));
        return false;
    }
    binding_.Bind(module_);
    std::string status = "Bound " + std::to_string(binding_.BoundCount()) + " of " +
                         std::to_string(binding_.Count()) + " exports of " + module_.LoadedPath();
    const auto missing = binding_.MissingNames();
    if (!missing.empty()) {
        status += "; missing:";
        for (const std::string& name : missing) status += " " + name;
    }
    lbStatus->setText(QString::fromStdString(status));
    // The rows' folder, settings and port follow the fields as they are now.
    FillRows();
    // FillRows has just made new, disabled buttons, so enabling has to follow it.
    for (int row = 0; row < sgExports->rowCount(); ++row)
        sgExports->cellWidget(row, 2)->setEnabled(binding_.Has(row));
    return true;
}

// Ignores a row out of range, such as the negative index of an unknown name, and an export the
// driver lacks. That lets bnCallAllClick pass rows unchecked, and calls_ counts only calls
// actually made.
void TfmRadioBench::CallRow(int row) {
    const auto& exports = BenchExports();
    if (row < 0 || row >= static_cast<int>(exports.size()) || !binding_.Has(row)) return;
    TBenchArgs args(sgExports->item(row, 1)->text().toStdString(), seSide->value(), event_.Fd());
    exports[row].Call(binding_, args);
    ++calls_;
    // An export without out values leaves "called", which tells its row from one not yet called.
    sgExports->item(row, 3)->setText(QString::fromStdString(args.Answer.empty() ? "called" : args.Answer));
}

void TfmRadioBench::bnCallAllClick() {
    const std::vector<std::string> first = {"CONNECTRADIO", "SETRADIODIRECTORY"};
    for (const std::string& name : first) CallRow(RowOf(name));
    for (int row = 0; row < sgExports->rowCount(); ++row) {
        const std::string name = BenchExports()[row].Name;
        // Skips the three names handled outside the loop, so that none of them is called twice.
        if (name != "CONNECTRADIO" && name != "SETRADIODIRECTORY" && name != "DISCONNECTRADIO") CallRow(row);
    }
    CallRow(RowOf("DISCONNECTRADIO"));
}

int TfmRadioBench::RowOf(const std::string& name) const { return binding_.IndexOf(name); }

// An unknown name and a row not yet called both give an empty string.
std::string TfmRadioBench::AnswerOf(const std::string& name) const {
    const int row = RowOf(name);
    return row < 0 ? std::string() : sgExports->item(row, 3)->text().toStdString();
}

}  // namespace radiobench
