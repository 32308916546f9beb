/*
 * Lists the members of each record once, for several users. A caller passes a record and a
 * visitor; overload resolution picks the list by the record's type, and the visitor is called for
 * one member after another. The codec ignores the names and relies on the order and the types, and
 * recordSize adds up the widths at compile time, which is why the functions are constexpr. The
 * visitor is taken by reference and never copied, so it can carry a position from field to field.
 */
#pragma once

#include "core/records/barline_record.h"
#include "core/records/companion_records.h"
#include "core/records/custom_bend_type_record.h"
#include "core/records/job_record.h"
#include "core/records/material_record.h"
#include "core/records/release_record.h"
#include "core/records/run_record.h"

#include <concepts>

// The fields of each record in the order of its file, without a gap between them. `field` is called with the name of
// the database column, or `noColumn`, and the member. Decoding, encoding and the columns all follow from these lists.
namespace torvik {

// A field listed under this still takes up its bytes in the file. Leaving it out of a list would
// shift the fields after it.
inline constexpr std::string_view noColumn;

// Adding const to both sides makes a const and a non-const record match alike. One list therefore
// serves decoding, which assigns to the members, and encoding, which only reads them.
template <class Given, class Record>
concept ConstOrNot = std::same_as<const Given, const Record>;

// The packed order of the 500-byte bar line. `req` starts at byte 24, after texts of 2, 2, 2, 3
// and 15 characters, and `times` at byte 37, where no compiler would align it; the struct
// therefore cannot be copied to the file as a block.
constexpr void forEachField(ConstOrNot<BarlineRecord> auto& line, auto&& field) {
    field("fab", line.fab);
    field("lab", line.lab);
    field("ep", line.ep);
    field("adde", line.adde);
    field("structure", line.structure);
    field("req", line.req);
    field("line", line.line);
    field("code", line.code);
    field("plusminus", line.plusMinus);
    field("times", line.times);
    field("qty", line.qty);
    field("szgr", line.szGr);
    // The two lengths have the same type, so swapping these lines would still build and pass the
    // size check, yet exchange the values in existing files.
    field("taglen", line.tagLen);
    field("cutlen", line.cutLen);
    field("mark", line.mark);
    field("typ", line.typ);
    field("comment", line.comment);
    // The inner array is passed because the codec has overloads for arrays but none for
    // Dimensions. It takes 13 x 4 = 52 bytes from byte 106; the unused slot 0 comes first, so A is
    // at byte 110.
    field("dim", line.dim.slots);
    field("markexists", line.markExists);
    field("varygroup", line.varyGroup);
    field("k9", line.k9);
    field("rccode", line.rcCode);
    field("rcshoplen", line.rcShopLen);
    field("lineweightlbs", line.lineWeightLbs);
    field("dfinputs", line.dfInputs);
    field("noteonnextline", line.noteOnNextLine);
    field("taglenentered", line.tagLenEntered);
    field("cutlenentered", line.cutLenEntered);
    field("callno", line.callNo);
    field("functiongroup", line.functionGroup);
    field("calloutondrawing", line.calloutOnDrawing);
    // This field and the next are in the file only, at bytes 388 and 392. A consumer that goes by
    // column names gets no name for them.
    field(noColumn, line.fColumnRelease);
    field(noColumn, line.holdDims);
    field("acclbs", line.accLbs);
    field("accunits", line.accUnits);
    field("accdesc", line.accDesc);
    field("cadentityhandle", line.cadEntityHandle);
    field("cadautolabelfcnco", line.cadAutoLabelFcnCo);
    field("estmult", line.estMult);
    field("detlabel", line.detLabel);
    field("commentexpanded", line.commentExpanded);
}

// The packed order of the 1000-byte job. Names are handed to the visitor exactly as spelled here,
// and some begin with a capital, so a visitor that compares them has to allow for case.
constexpr void forEachField(ConstOrNot<JobRecord> auto& job, auto&& field) {
    field("Jobnumber", job.jobNumber);
    field("Jobname", job.jobName);
    field("customer", job.customer);
    field("szish", job.szIsh);
    field("lenim", job.lenIm);
    field("contracttons", job.contractTons);
    field("startdate", job.startDate);
    field("biddate", job.bidDate);
    field("location1", job.location1);
    field("location2", job.location2);
    field("Citystzip", job.cityStZip);
    field("pojobno", job.poJobNo);
    field("phoneno", job.phoneNo);
    field("dot", job.dot);
    field("idno", job.idNo);
    field("inspectedby", job.inspectedBy);
    field("contact", job.contact);
    field("fabrule", job.fabRule);
    // One call covers the whole array: ten texts of 30 characters, 300 bytes under a single name.
    // A visitor that wants single notes has to split them itself.
    field("enotes", job.eNotes);
    field("weighttotals", job.weightTotals.cells);
    field("customerjobno", job.customerJobNo);
    field("highestloadnumber", job.highestLoadNumber);
    field("loadcolor", job.loadColor);
    field("companyindex", job.companyIndex);
    // These two describe the state of the file, not the job, and have no column. They sit between
    // fields that do, at bytes 937 and 939.
    field(noColumn, job.saveMark);
    field(noColumn, job.saveCount);
    field("jobcolor", job.jobColor);
    field("muswitch", job.muSwitch);
    field("mtrrequired", job.mtrRequired);
    field("jobscrap", job.jobScrap);
    field("roundtaglenroundcu", job.roundTagLenRoundCu);
    field("jobcomparetothises", job.jobCompareToThisEs);
    field(noColumn, job.reserved);
}

// The packed order of the 693-byte release. Release number and shipper load number each occur
// twice: the `old` members keep their place in the file without a column, and the later members
// carry the column names.
constexpr void forEachField(ConstOrNot<ReleaseRecord> auto& release, auto&& field) {
    field(noColumn, release.oldReleaseNumber);
    field("Materialusage", release.materialUsage);
    field("Matcode", release.matCode);
    field("grade", release.grade);
    field("datetagged", release.dateTagged);
    field("dwgno", release.dwgNo);
    field("revision", release.revision);
    field("orderno", release.orderNo);
    field("dateordered", release.dateOrdered);
    field("datetodeliver", release.dateToDeliver);
    field("datetofab", release.dateToFab);
    field("fablocation", release.fabLocation);
    field("fabinfo", release.fabInfo);
    field("inputby", release.inputBy);
    field("note", release.note);
    field("weighttotals", release.weightTotals.cells);
    field("relcolor", release.relColor);
    field("shipperno", release.shipperNo);
    field("relsymbol", release.relSymbol);
    field(noColumn, release.oldShipperLoadNo);
    field("lasttagnumber", release.lastTagNumber);
    field("reldescriptor", release.relDescriptor);
    field("relbiditem", release.relBidItem);
    field("Releasenumber", release.releaseNumber);
    field("shipperloadno", release.shipperLoadNo);
    field("lightbenttotallbs", release.lightBentTotalLbs);
    field("epoxytotallbs", release.epoxyTotalLbs);
    field("epoxytotallbsshipp", release.epoxyTotalLbsShipp);
    field(noColumn, release.reserved);
}

// The packed order of the 150-byte material. `lbsPerUnit` is an eight-byte real at byte 22, right
// after five short texts.
constexpr void forEachField(ConstOrNot<MaterialRecord> auto& material, auto&& field) {
    field("category", material.category);
    field("ish", material.ish);
    field("mat6", material.mat6);
    field("mat12", material.mat12);
    field("wtfactor", material.wtFactor);
    field("lbsperunit", material.lbsPerUnit);
    field("priceunits", material.priceUnits);
    // The prices are eight-byte integers at bytes 32, 40 and 48. In ten-thousandths, a price of
    // 12.50 is stored as 125000.
    field("price1", material.price1);
    field("price2", material.price2);
    field("price3", material.price3);
    field("fabcode", material.fabCode);
    field("keycode", material.keyCode);
    field("tagsizetoprint", material.tagSizeToPrint);
    field("taggradetoprint", material.tagGradeToPrint);
    field("millcerttoprint", material.millCertToPrint);
    field("sqftper", material.sqFtPer);
    // The stored hash is passed on as it is. Nothing here works it out again from `mat6`, so code
    // that changes the short name has to keep the two in step.
    field("mathashcode", material.matHashCode);
    field("qtyperbag", material.qtyPerBag);
    field("tagqtyperbundle", material.tagQtyPerBundle);
    field("qbiitemname", material.qbiItemName);
    field(noColumn, material.reserved);
}

// The packed order of the 831-byte bend type, with no columns at all. The reserved stretches of
// 180 and 154 bytes are listed like other fields, since they hold what follows in place.
constexpr void forEachField(ConstOrNot<CustomBendTypeRecord> auto& type, auto&& field) {
    field(noColumn, type.typeCode);
    field(noColumn, type.classLetter);
    field(noColumn, type.dimLetters);
    field(noColumn, type.tagFormulaPart1);
    field(noColumn, type.geometryLines);
    field(noColumn, type.rightTriangles);
    field(noColumn, type.dimFormulas);
    field(noColumn, type.reserved1);
    field(noColumn, type.hookSpecs);
    field(noColumn, type.bendCodes);
    // The two parts of the tag formula lie far apart: the first is at byte 16, this one at byte
    // 657, behind the bend codes. They must stay separate fields.
    field(noColumn, type.tagFormulaPart2);
    field(noColumn, type.reserved2);
}

// The packed order of the 34-byte link: 8 + 4 + 2 + 20. A deleted link, with call number 0, takes
// up the same room as a live one.
constexpr void forEachField(ConstOrNot<EntityLinkRecord> auto& link, auto&& field) {
    field(noColumn, link.entityHandle);
    field(noColumn, link.callNumber);
    field(noColumn, link.isBarEntity);
    field(noColumn, link.linkReserved);
}

// The packed order of the 258-byte call. The reserved texts are read and written with the rest, so
// what another program keeps in them survives a load and a save.
constexpr void forEachField(ConstOrNot<CallRecord> auto& call, auto&& field) {
    field(noColumn, call.callReserved1);
    field(noColumn, call.outlineFromPick);
    field(noColumn, call.pickedVertex);
    field(noColumn, call.callReserved2);
    field(noColumn, call.referenceX);
    field(noColumn, call.referenceY);
    field(noColumn, call.outlineIsPicked);
    field(noColumn, call.outlineHandle);
    field(noColumn, call.pickedRectangleIndex);
    field(noColumn, call.calloutPlaced);
    field(noColumn, call.calloutX);
    field(noColumn, call.calloutY);
    field(noColumn, call.calloutFormat);
    field(noColumn, call.calloutHeading);
    // Six flags of two bytes each, bytes 150 to 161. They share one type, so only their order here
    // tells them apart in the file.
    field(noColumn, call.includeBentBars);
    field(noColumn, call.includeStraightBars);
    field(noColumn, call.includeNotes);
    field(noColumn, call.includeCommentLines);
    field(noColumn, call.sortLines);
    field(noColumn, call.drawBoxes);
    field(noColumn, call.callReserved3);
    field(noColumn, call.textHandle);
    field(noColumn, call.textOffsetX);
    field(noColumn, call.textOffsetY);
    field(noColumn, call.includeMarkLines);
    field(noColumn, call.includeWeight);
    field(noColumn, call.includeTimesField);
    field(noColumn, call.includeTimesInQty);
    field(noColumn, call.keepPickedOutline);
    field(noColumn, call.calloutWidth);
    field(noColumn, call.drawnView);
    field(noColumn, call.callReserved4);
}

// The packed order of the 1952-byte run, in three members. Each has to be a type that the codec
// can read: a number, a fixed text, a flag or an array of these.
constexpr void forEachField(ConstOrNot<RunRecord> auto& run, auto&& field) {
    field(noColumn, run.head);
    field(noColumn, run.releaseNumbers);
    field(noColumn, run.tables);
}

} // namespace torvik
