/*
 * Carries out the operations on an open drawing by joining a DxfDocument, which holds the data, to
 * the disk and the view. Visible changes to entities pass through append() and edit(), or call the
 * view themselves, so that it hears of them before the document changes. Holds are kept twice in
 * step: the document keeps the file's state and heldVariables_ the session's variables, so each
 * hold must end in one keepChanges() or takeBackChanges(). A fingerprint of the bytes last read or
 * saved tells whether another program has since written the file.
 */
#include "cad/dxf/dxf_drawing.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "cad/dxf/entity_records.h"
#include "cad/dxf/entity_transform.h"
#include "cad/dxf/shape_reader.h"
#include "cad/dxf/shape_writer.h"
#include "cad/dxf/tables.h"
#include "cad/dxf/transfer.h"
#include "core/error.h"
#include "core/numbers/rounding.h"
#include "core/text/text.h"

namespace torvik {
namespace {

/// The variables that a file's header keeps. The others belong to the CAD program, and last for the session.
struct HeaderVariable {
    DrawingVariable which;
    std::string_view name;
    // The group code under which the value is written in the header.
    int code;
};
constexpr HeaderVariable headerVariables[] = {
    {DrawingVariable::ArrowSize, "$DIMASZ", dxf::size},
    {DrawingVariable::LengthUnits, "$LUNITS", dxf::flags},
    {DrawingVariable::MirrorText, "$MIRRTEXT", dxf::flags},
    {DrawingVariable::OrthoMode, "$ORTHOMODE", dxf::flags},
    {DrawingVariable::PolylineGeneration, "$PLINEGEN", dxf::flags},
};

// Null means that the variable lasts only for the session, which is how variable() and
// setVariable() decide where it lives.
const HeaderVariable* findHeaderVariable(DrawingVariable which) {
    const auto* found = std::ranges::find(headerVariables, which, &HeaderVariable::which);
    return found == std::end(headerVariables) ? nullptr : found;
}

// Good for comparing within one run only: the standard does not promise the same hash in the next,
// so it must not be stored.
std::size_t fingerprintOf(const std::string& bytes) {
    return std::hash<std::string>{}(bytes);
}

// Takes both kinds of slash, so "plans/hall.dxf" gives "hall.dxf". Without a slash, npos + 1 wraps
// round to 0 and the whole path is the name.
std::string fileNameOf(const std::string& path) {
    return path.substr(path.find_last_of("\\/") + 1);
}

} // namespace

// Members are initialised in the order of their declaration, and loadOwnFile() uses path_ and
// disk_, so both must be declared before document_.
DxfDrawing::DxfDrawing(std::string path, bool readOnly, Disk& disk, DrawingView& view)
    : path_(std::move(path)), readOnly_(readOnly), disk_(disk), view_(view), document_(loadOwnFile()) {
    view_.showScene(&document_, fileNameOf(path_));
}

DxfDrawing::~DxfDrawing() {
    // The view holds a pointer to document_, which is destroyed right after this body, so it has
    // to let go here.
    view_.showScene(nullptr, "");
}

// Reads and hashes the whole file at each call. A file that is gone does not count as changed.
bool DxfDrawing::changedElsewhere() const {
    return disk_.info(path_) && fingerprintOf(disk_.read(path_)) != fingerprint_;
}

// The fingerprint is renewed only after the file is replaced. If that throws, the old one still
// stands; without the renewal, the drawing's own save would look like another program's.
void DxfDrawing::save() {
    const std::string bytes = bytesToSave();
    disk_.replace(path_, bytes);
    noteSaved(bytes);
}

std::string DxfDrawing::bytesToSave() const {
    // Replacing a file would get round its write protection, so that is asked for, and afresh at each try.
    if (const auto file = disk_.info(path_); file && file->readOnly) throw Error(path_, "the file is read-only");
    return document_.file().bytes();
}

void DxfDrawing::noteSaved(std::string_view bytes) {
    fingerprint_ = fingerprintOf(std::string(bytes));
}

void DxfDrawing::reserveHandle(const Handle& handle) {
    document_.file().reserveHandle(handle);
}

// Works on a copy of the whole file and erases what is not wanted, so layers, styles and blocks go
// along and the open drawing is untouched. Handles that name nothing are ignored.
void DxfDrawing::exportEntities(const std::vector<Handle>& handles, const std::string& path) const {
    std::unordered_set<Handle> wanted;
    for (const Handle& handle : handles) wanted.insert(trimUpper(handle));
    DxfDocument excerpt(document_.file());
    for (const Handle& handle : excerpt.handles())
        if (!wanted.contains(handle)) excerpt.erase(handle);
    disk_.replace(path, excerpt.file().bytes());
}

std::vector<Handle> DxfDrawing::importEntities(const std::string& path, Point at, double scale) {
    // Written this way round so that NaN is refused too.
    if (!(scale > 0)) throw Error(path, "the scale must be above 0");
    view_.sceneChanged();
    // Scaled about the origin first and then moved: with scale 2 and the target at (10, 0), the
    // point (3, 0) lands at (16, 0).
    return importModelSpace(document_, load(path), Transform::scale({}, scale).then(Transform::move(at)));
}

// The checks and the registering come before append(), so a reference to an unknown block throws
// with the drawing unchanged.
Handle DxfDrawing::add(const Shape& shape) {
    if (const auto* block = std::get_if<BlockShape>(&shape); block && !document_.findBlock(block->name))
        throw Error("Block " + block->name, "it is not in the drawing");
    if (std::holds_alternative<LeaderShape>(shape)) ensureApplication(document_.file(), "ACAD");
    std::vector<DxfRecord> records = writeShape(shape, document_.dialect());
    // A text whose style is not in the table takes the active style instead.
    if (const auto* text = std::get_if<TextShape>(&shape);
        text && !findTableEntry(document_.file(), "STYLE", text->style))
        records.front().set({7, document_.dialect().encode(activeTextStyle().name)}, dxf::text);
    return append(std::move(records));
}

// The block is named after the file, replacing any name in the reference: "parts/bolt.v2.dxf"
// gives "bolt.v2". If the drawing has a block of that name, that one is used and the file is not
// read.
Handle DxfDrawing::insertBlock(const std::string& path, BlockShape reference) {
    const std::string fileName = fileNameOf(path);
    reference.name = fileName.substr(0, fileName.rfind('.'));
    if (!isSymbolName(reference.name, document_.dialect())) throw Error(path, "a block cannot have this name");
    if (!document_.findBlock(reference.name)) importAsBlock(document_, load(path), reference.name);
    return add(reference);
}

// The polyline is traced into points and the tube is built along them as a new entity; the
// polyline itself stays.
Handle DxfDrawing::sweepCircle(const Handle& path, double radius) {
    const auto entity = find(path);
    const auto* polyline = entity ? std::get_if<PolylineShape>(&entity->shape) : nullptr;
    if (!polyline) throw Error("Entity " + path, "it is not a polyline");
    return append(writeTube(trace(*polyline), radius, document_.dialect()));
}

// edit() throws for an unknown handle, where records() would give an empty run. The copy is a
// vector of its own, so append() may move the records it came from.
Handle DxfDrawing::copy(const Handle& handle) {
    return append(detached(edit(handle)));
}

// Adds a mirrored copy and leaves the original. For a text the transform is worked out from its
// rotation and the centre of its extents; other shapes take the plain mirror.
Handle DxfDrawing::mirror(const Handle& handle, Segment axis) {
    const std::vector<DxfRecord> records = detached(edit(handle));
    const Entity entity = readEntity(records, document_.dialect());
    const Transform mirror = Transform::mirror(axis);
    const auto* text = std::get_if<TextShape>(&entity.shape);
    return append(
        transformed(records, text ? readableMirror(text->rotation, bounds(handle).centre(), mirror) : mirror));
}

std::vector<Handle> DxfDrawing::taggedEntities() const {
    return document_.handlesTaggedBy(extendedDataName);
}

std::vector<TaggedTexts> DxfDrawing::taggedEntityTexts() const {
    std::vector<TaggedTexts> tagged;
    for (const auto& [handle, head] : document_.entitiesTaggedBy(extendedDataName))
        tagged.push_back({handle, readExtendedTexts(*head, document_.dialect())});
    return tagged;
}

std::vector<Handle> DxfDrawing::entitiesInside(const Box& window) const {
    // An entity that was turned onto the edge may miss it in the last digit.
    return entitiesInWindow(document_, window.grown(1e-6), WindowMeasure::Extents);
}

// Hidden entities have bounds as well. An unknown handle gives a default box.
Box DxfDrawing::bounds(const Handle& handle) const {
    const Figure* figure = document_.figure(handle);
    return figure ? figure->box : Box{};
}

// Unknown and hidden entities are left out, so the result can be shorter than the list and its
// positions need not match.
std::vector<Figure> DxfDrawing::figuresOf(const std::vector<Handle>& handles) const {
    std::vector<Figure> figures;
    for (const Handle& handle : handles)
        if (const Figure* figure = document_.figure(handle); figure && figure->shown) figures.push_back(*figure);
    return figures;
}

std::vector<Figure> DxfDrawing::figuresIn(const std::string& path) const {
    const DxfDocument file = load(path);
    std::vector<Figure> figures;
    // Copied, because the figures belong to the document loaded here and end with it.
    for (const Figure* figure : file.figures()) figures.push_back(*figure);
    return figures;
}

std::vector<Point> DxfDrawing::crossings(const Handle& handle, Segment segment, CrossingRule rule) const {
    const auto entity = find(handle);
    return entity ? crossingsOf(entity->shape, segment, rule) : std::vector<Point>{};
}

std::vector<std::string> DxfDrawing::extendedData(const Handle& handle) const {
    const EntityRecords records = document_.records(handle);
    return records.empty() ? std::vector<std::string>{} : readExtendedTexts(records.front(), document_.dialect());
}

TextExtent DxfDrawing::measureText(std::string_view text, double height) const {
    return {countOf(shownText(text)) * characterWidth * height, height};
}

void DxfDrawing::erase(const Handle& handle) {
    view_.sceneChanged();
    document_.erase(handle);
}

void DxfDrawing::move(const Handle& handle, Point by) {
    transform(handle, Transform::move(by));
}

void DxfDrawing::rotate(const Handle& handle, Point about, double radians) {
    transform(handle, Transform::rotate(about, radians));
}

void DxfDrawing::scale(const Handle& handle, Point about, double factor) {
    if (!(factor > 0)) throw Error("Entity " + handle, "the scale must be above 0");
    transform(handle, Transform::scale(about, factor));
}

// Both ends of the range are allowed, as they stand for the colour of the block and of the layer.
// The check comes before edit(), so a refused colour changes nothing.
void DxfDrawing::setColour(const Handle& handle, int colour) {
    if (colour < colourByBlock || colour > colourByLayer)
        throw Error("Colour " + std::to_string(colour), "there is none");
    writeColour(edit(handle).front(), colour);
}

// Creates the layer if it is missing. The whole run of records is passed on, so the parts can
// follow the head to the new layer.
void DxfDrawing::setLayer(const Handle& handle, std::string_view layer) {
    if (!ensureLayer(layer)) throw Error("Layer " + std::string(layer), "a layer cannot have this name");
    writeLayer(edit(handle), layer, document_.dialect());
}

void DxfDrawing::setVisible(const Handle& handle, bool visible) {
    DxfRecord& head = edit(handle).front();
    // A visible entity has no such group at all, so it is removed first and written only to hide.
    head.remove(dxf::invisible);
    if (!visible) head.set({dxf::invisible, 1}, dxf::layer);
}

void DxfDrawing::setClosed(const Handle& handle, bool closed) {
    DxfRecord& head = editOneOf(handle, {"LWPOLYLINE", "POLYLINE"});
    // Only the closed bit may change; the other flags of the polyline must survive.
    const int others = head.whole(dxf::flags) & ~dxf::closedPolyline;
    head.set({dxf::flags, closed ? others | dxf::closedPolyline : others}, head.type == "POLYLINE" ? 30 : 90);
}

void DxfDrawing::setText(const Handle& handle, std::string_view text) {
    writeWords(editOneOf(handle, {"TEXT", "MTEXT"}), text, document_.dialect());
}

// Goes straight to the document, so the view is not told, though the change is still held and
// noted there. The application is registered before any data is written under its name.
void DxfDrawing::setExtendedData(const Handle& handle, const std::vector<std::string>& texts) {
    registerApplication();
    writeExtendedTexts(document_.edit(handle).front(), texts, document_.dialect());
}

void DxfDrawing::holdChanges() {
    document_.holdChanges();
    heldVariables_.push_back(sessionVariables_);
}

void DxfDrawing::keepChanges() {
    // Throws when nothing is held, and so must come before pop_back(), which may not be called on
    // an empty vector. The variables need no merging: an outer hold already has its own older
    // copy.
    document_.keepChanges();
    heldVariables_.pop_back();
}

void DxfDrawing::takeBackChanges() {
    view_.sceneChanged();
    // This brings back the header variables with the rest of the file; those of the session are
    // restored below. It also throws before back() could meet an empty vector.
    document_.takeBackChanges();
    sessionVariables_ = std::move(heldVariables_.back());
    heldVariables_.pop_back();
}

void DxfDrawing::registerApplication() {
    ensureApplication(document_.file(), extendedDataName);
}

std::vector<TextStyle> DxfDrawing::textStyles() const {
    return readTextStyles(document_.file());
}

// The header names the style and the table describes it. If either falls short, the result is a
// plain Standard style that need not be in the table.
TextStyle DxfDrawing::activeTextStyle() const {
    const DxfGroup* active = document_.file().variable("$TEXTSTYLE");
    const std::string name = active ? document_.dialect().decode(active->value) : "Standard";
    for (const TextStyle& style : textStyles())
        if (sameText(style.name, name)) return style;
    return {.name = "Standard", .fontFile = "txt"};
}

void DxfDrawing::setActiveTextStyle(const TextStyle& style) {
    // Only a new style has its name checked; one already in the table may be changed under
    // whatever name it has.
    if (!findTableEntry(document_.file(), "STYLE", style.name) && !isSymbolName(style.name, document_.dialect()))
        throw Error("Text style " + style.name, "a style cannot have this name");
    writeTextStyle(document_.file(), style);
    document_.file().setVariable("$TEXTSTYLE", {7, document_.dialect().encode(style.name)});
}

// A variable of the header never gets into sessionVariables_, as setVariable() sends it to the
// file, so the first lookup cannot hide it. One that was never set reads as 0.
double DxfDrawing::variable(DrawingVariable which) const {
    if (const auto set = sessionVariables_.find(which); set != sessionVariables_.end()) return set->second;
    const HeaderVariable* header = findHeaderVariable(which);
    const DxfGroup* value = header ? document_.file().variable(header->name) : nullptr;
    return value ? value->real() : 0;
}

void DxfDrawing::setVariable(DrawingVariable which, double value) {
    if (const HeaderVariable* header = findHeaderVariable(which))
        document_.file().setVariable(header->name, {header->code, value});
    else
        sessionVariables_[which] = value;
}

std::optional<Point> DxfDrawing::pickPoint(const PointRequest& request) {
    PointRequest asked = request;
    // The drawing's setting can switch ortho on for a request, but never off.
    asked.ortho = asked.ortho || variable(DrawingVariable::OrthoMode) != 0;
    return view_.pickPoint(asked);
}

DxfDocument DxfDrawing::load(const std::string& path) const {
    return DxfDocument(DxfFile(disk_.read(path), path));
}

// The fingerprint is taken from the same bytes that are parsed, so a write by another program in
// between cannot go unnoticed.
DxfDocument DxfDrawing::loadOwnFile() {
    const std::string bytes = disk_.read(path_);
    fingerprint_ = fingerprintOf(bytes);
    return DxfDocument(DxfFile(bytes, path_));
}

Handle DxfDrawing::append(std::vector<DxfRecord> records) {
    view_.sceneChanged();
    return document_.append(std::move(records));
}

// The caller changes the records after this returns, so a view that painted within sceneChanged()
// would still show the old state. The span must not be used after an append().
std::span<DxfRecord> DxfDrawing::edit(const Handle& handle) {
    view_.sceneChanged();
    return document_.edit(handle);
}

// The type is checked before the record is handed out, so a wrong one leaves the records as they
// were.
DxfRecord& DxfDrawing::editOneOf(const Handle& handle, std::initializer_list<std::string_view> types) {
    DxfRecord& head = edit(handle).front();
    if (!sameAsAny(head.type, types)) throw Error("Entity " + handle, "a " + head.type + " cannot be changed so");
    return head;
}

void DxfDrawing::transform(const Handle& handle, const Transform& transform) {
    const std::span<DxfRecord> records = edit(handle);
    // The result is built apart and then moved over the old records. It must have just as many,
    // since the span cannot grow.
    std::vector<DxfRecord> changed = transformed(records, transform);
    std::ranges::move(changed, records.begin());
}

} // namespace torvik
