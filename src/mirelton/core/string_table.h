/*
 * Pairs the English texts of the interface with their numbers, as constants that need no start-up
 * code. An entry is only a number and a pointer; the QString is built at the moment of use, and
 * code that logs a message can take the number from the same entry. Entries stand in groups by
 * place of use, and no two share a number, though many share a text. Several messages are only
 * pieces of a sentence, so their blanks and punctuation count when values are joined to them.
 */
#pragma once

#include <QString>

namespace selvanix::mirelton {

// An entry of the string table. Some log lines quote the number of the message that they record.
struct Text {
  // Keep the number when the wording changes, or older log lines point to the wrong message. Gaps
  // such as 105 and 325 do no harm, and a new entry needs a number that no other entry has.
  int number;
  // Points at a literal, which lives as long as the program, so an entry owns nothing and can be
  // copied freely.
  const char16_t* text;

  // Reads up to the closing zero and copies, so the result can be changed without touching the
  // table. It applies by itself to arguments and assignments, but a member call such as arg()
  // needs an explicit QString(kOk) first.
  operator QString() const { return QString::fromUtf16(text); }
};

// The texts are exact: blanks at their ends and "&" marks of access keys are part of them.
namespace strings {

// Buttons and words used everywhere
inline constexpr Text kOk{11, u"&OK"};
// The letter after "&" is the access key, here C. kRequestCancel holds the same text under 522, so
// a change here does not reach it.
inline constexpr Text kCancel{12, u"&Cancel"};
// The same word stands again as kColumnCategorisation (140) and kCategorisationFrame (312), so one
// place can be reworded without the others.
inline constexpr Text kCategorisation{13, u"Categorisation"};
inline constexpr Text kClose{14, u"&Close"};
inline constexpr Text kStart{15, u"&Start"};
// The key is P, as kStart already has S, so the two can stand side by side.
inline constexpr Text kStop{16, u"Sto&p"};
inline constexpr Text kYes{17, u"Yes"};
inline constexpr Text kNo{18, u"No"};

// Menus and pages
inline constexpr Text kExaminerName{101, u"Examiner name"};
inline constexpr Text kMenuFile{102, u"&File"};
inline constexpr Text kMenuImport{103, u"&Import"};
inline constexpr Text kMenuExport{104, u"&Export"};
// X keeps this apart from kMenuExport, which has E.
inline constexpr Text kMenuExit{106, u"E&xit"};
// S is also the key of kMenuSave and kMenuSort. A key has to be unique only among the entries
// shown together, so compare the neighbours before moving an entry to another menu.
inline constexpr Text kMenuSetup{107, u"&Setup"};
inline constexpr Text kMenuConfiguration{108, u"&Configuration"};
inline constexpr Text kMenuPrintPreview{109, u"Print pre&view"};
inline constexpr Text kMenuPrint{110, u"&Print"};
// Equal to kMenuEditRecord (115) in text and key; only the number tells the two apart.
inline constexpr Text kMenuEdit{111, u"&Edit"};
inline constexpr Text kMenuLaunchTest{112, u"&Launch Test"};
inline constexpr Text kMenuAddPatient{113, u"&Add Patient"};
inline constexpr Text kMenuInsertAudiogram{114, u"&Insert Audiogram"};
inline constexpr Text kMenuEditRecord{115, u"&Edit"};
inline constexpr Text kMenuSave{116, u"&Save"};
inline constexpr Text kMenuCancel{117, u"&Cancel Insert/Edit"};
// N is the key here, since kMenuCancel has C and kMenuDeleteRecord has D.
inline constexpr Text kMenuChangePatNo{118, u"Change Patient &No."};
inline constexpr Text kMenuDeleteRecord{119, u"&Delete a Record"};
inline constexpr Text kMenuDatabase{120, u"&Database"};
inline constexpr Text kMenuFind{121, u"&Find"};
// The key sits on the second word, because F belongs to kMenuFind. That in turn takes C, so
// kMenuConnect uses its N.
inline constexpr Text kMenuFilter{122, u"Filter &Criteria"};
inline constexpr Text kMenuSort{123, u"&Sort"};
inline constexpr Text kMenuConnect{124, u"Co&nnect to"};
// Has no "&" and so no access key; the same holds for kMenuExportRb470 and kMenuGetTestData.
inline constexpr Text kMenuImportRb470{125, u"Import from RB470"};
inline constexpr Text kMenuExportRb470{126, u"Export to RB470"};
inline constexpr Text kMenuHelp{127, u"&Help"};
inline constexpr Text kMenuAbout{128, u"&About"};
inline constexpr Text kPageRegister{129, u"Register"};
inline constexpr Text kPageDetails{130, u"Details"};
inline constexpr Text kPageAudiograms{131, u"Audiograms"};
inline constexpr Text kPageQuestionnaire{132, u"Questionnaire"};
// Stands out of numeric order. That has no effect, since each entry carries its own number and the
// position of the line means nothing.
inline constexpr Text kMenuGetTestData{154, u"Get Test Data"};

// Register columns
inline constexpr Text kColumnPatNo{133, u"Patient No"};
inline constexpr Text kColumnSurname{134, u"Surname"};
inline constexpr Text kColumnForenames{135, u"Forenames"};
inline constexpr Text kColumnLastTest{136, u"Last Test"};
inline constexpr Text kColumnTimeOfTest{137, u"Time of Test"};
inline constexpr Text kColumnPreviousTest{138, u"Previous Test"};
inline constexpr Text kColumnDateOfBirth{139, u"Date of Birth"};
inline constexpr Text kColumnCategorisation{140, u"Categorisation"};
inline constexpr Text kColumnPositionRank{141, u"Position/Rank"};
// The short form for a column; kDeptUnit spells out "Department/Unit".
inline constexpr Text kColumnDeptUnit{142, u"Dept/Unit"};
inline constexpr Text kColumnCompany{143, u"Company"};
inline constexpr Text kColumnLocation{144, u"Location"};
inline constexpr Text kColumnSex{145, u"Sex"};
inline constexpr Text kColumnExaminer{146, u"Examiner"};
inline constexpr Text kColumnRecallDate{147, u"Recall Date"};
inline constexpr Text kColumnStatus{148, u"Status"};
inline constexpr Text kColumnDateJoined{149, u"Date Joined"};
inline constexpr Text kColumnDateLeft{150, u"Date Left"};
inline constexpr Text kColumnLeavingReason{151, u"Leaving Reason"};
inline constexpr Text kColumnLengthOfService{152, u"Length of Service"};

// Login
inline constexpr Text kPassword{202, u"Password"};
inline constexpr Text kLogin{203, u"Login"};

// Details page
inline constexpr Text kPatNo{301, u"Patient No."};
inline constexpr Text kSurname{302, u"Surname"};
inline constexpr Text kForenames{303, u"Forenames"};
inline constexpr Text kPositionRank{304, u"Position/Rank"};
inline constexpr Text kDeptUnit{305, u"Department/Unit"};
inline constexpr Text kCompany{306, u"Company"};
inline constexpr Text kLocation{307, u"Location"};
inline constexpr Text kDateOfBirth{308, u"Date of Birth"};
inline constexpr Text kSex{309, u"Sex"};
inline constexpr Text kStatus{310, u"Status"};
inline constexpr Text kLeavingReason{311, u"Leaving Reason"};
inline constexpr Text kCategorisationFrame{312, u"Categorisation"};
inline constexpr Text kAddress{313, u"Address"};
inline constexpr Text kDateJoined{314, u"Date Joined"};
inline constexpr Text kDateLeft{315, u"Date Left"};
inline constexpr Text kLengthOfService{316, u"Length of Service"};
inline constexpr Text kTestType{317, u"Test Type"};
inline constexpr Text kDateOfTest{318, u"Date of Test"};
inline constexpr Text kTimeOfTest{319, u"Time of Test"};
inline constexpr Text kPreviousTest{320, u"Previous Test"};
inline constexpr Text kExaminer{321, u"Examiner"};
inline constexpr Text kSerialNo{322, u"Serial no."};
inline constexpr Text kCalibrated{323, u"Calibrated"};
inline constexpr Text kRecallDate{324, u"Recall Date"};
inline constexpr Text kNotes{326, u"Notes"};
inline constexpr Text kPatient{327, u"Patient"};
inline constexpr Text kTest{328, u"Test"};
// Male and Female have a word here, but Sex::NotSpecified has none.
inline constexpr Text kMale{329, u"Male"};
inline constexpr Text kFemale{330, u"Female"};
inline constexpr Text kDates{331, u"Dates"};
inline constexpr Text kUserDefinedFields{332, u"User Defined Fields"};
inline constexpr Text kBaseline{333, u"Baseline"};

// Audiograms page
inline constexpr Text kPrevious{401, u"Previous"};
inline constexpr Text kCurrent{402, u"Current"};
inline constexpr Text kLeftEar{403, u"Left Ear"};
inline constexpr Text kRightEar{404, u"Right Ear"};

// Questionnaire
inline constexpr Text kAnswerYes{450, u"Yes"};
inline constexpr Text kAnswerNo{451, u"No"};
inline constexpr Text kColumnResponse{452, u"Response"};
inline constexpr Text kColumnQuestion{453, u"Question"};
inline constexpr Text kColumnAnswer{454, u"Answer"};
inline constexpr Text kAnswerText{455, u"Text"};
inline constexpr Text kAnswerDelete{456, u"Delete"};
inline constexpr Text kFinish{457, u"Finish"};
inline constexpr Text kForward{458, u"Forward"};
inline constexpr Text kBack{459, u"Back"};
inline constexpr Text kQuestionTitle{460, u"Question"};
inline constexpr Text kAnswerTitle{461, u"Answer"};

// Status bar
inline constexpr Text kPatients{490, u"Patients: "};
inline constexpr Text kRecords{491, u"Records: "};
// A complete text for each state of the filter, so nothing is joined to it.
inline constexpr Text kFilterOn{492, u"Filter: On"};
inline constexpr Text kFilterOff{493, u"Filter: Off"};
inline constexpr Text kSorted{494, u"Sorted: "};

// Changing a patient number
inline constexpr Text kChangePatientTitle{500, u"Change Patient"};
inline constexpr Text kChangeThePatNo{501, u"Change the Patient No."};
// A lower-case fragment without blanks of its own, like kTo.
inline constexpr Text kFrom{502, u"from"};
inline constexpr Text kTo{503, u"to"};

// Search fields, the RB470 data request and the KX470 port
inline constexpr Text kRequestNone{510, u"None"};
inline constexpr Text kSearchPatNo{511, u"Patient No."};
inline constexpr Text kSearchSurname{512, u"Surname"};
inline constexpr Text kSearchForenames{513, u"Forenames"};
inline constexpr Text kSearchPosition{514, u"Position"};
inline constexpr Text kSearchDepartment{515, u"Department"};
inline constexpr Text kSearchCompany{516, u"Company"};
// The wording includes the test date itself, unlike kBefore, so the two cannot stand in for each
// other.
inline constexpr Text kRequestBefore{517, u"Test Date or Before"};
inline constexpr Text kRequestAfter{518, u"Test Date or After"};
inline constexpr Text kRequestFilterText{519, u"Filter Text"};
inline constexpr Text kRequestCurrent{520, u"Current"};
// Equal to kStart (15), as kRequestCancel is to kCancel (12).
inline constexpr Text kRequestStart{521, u"&Start"};
inline constexpr Text kRequestCancel{522, u"&Cancel"};
inline constexpr Text kRequestTodaysTests{523, u"Today's tests"};
inline constexpr Text kRequestTitle{524, u"RB470 Data Request"};
inline constexpr Text kChangeComPort{530, u"Change Com Port"};
inline constexpr Text kComPorts{531, u"Com Ports"};

// Configuration
inline constexpr Text kConfigurationTitle{600, u"Configuration"};
inline constexpr Text kMakeBackup{601, u"Make &Backup"};
inline constexpr Text kRepairDatabase{602, u"&Repair Database"};
inline constexpr Text kDatabaseFile{603, u"Database File"};
inline constexpr Text kBrowse{604, u"&Browse"};
inline constexpr Text kAdvancedSettings{605, u"Advanced Settings"};
inline constexpr Text kChangePassword{606, u"Change Password"};
inline constexpr Text kSerialComPort{607, u"Serial Com Port"};
inline constexpr Text kEditText{608, u"Edit"};
inline constexpr Text kPort{609, u"Port"};
inline constexpr Text kDelayBetweenRecords{610, u"Delay between exported records"};
inline constexpr Text kPageBackupRepair{611, u"Backup/Repair"};
inline constexpr Text kPageDatabaseSetup{612, u"Database Setup"};
inline constexpr Text kPageQuestions{613, u"Questionnaire"};
inline constexpr Text kPageTestAnalysis{614, u"Test Analysis"};
inline constexpr Text kPageConnection{615, u"Connection"};
inline constexpr Text kRecategorise{620, u"Recategorise"};
inline constexpr Text kRb470ConnectionHint{
    621, u"For connection to RB470 Mirelton audiometers please use this screen."};

// Export to the RB470
inline constexpr Text kExportRb470Title{650, u"Export to RB470"};
// F, V and E are the keys of this button, kExportView and kExportStart, so all three differ.
inline constexpr Text kExportConfigure{651, u"Con&figure"};
inline constexpr Text kExportLinesInBuffer{652, u"Lines of data in buffer"};
inline constexpr Text kExportView{653, u"&View"};
inline constexpr Text kExportStart{654, u"&Export"};

// Filter
inline constexpr Text kFilterPatNo{700, u"Patient No."};
inline constexpr Text kFilterSurname{701, u"Surname"};
inline constexpr Text kFilterForenames{702, u"Forenames"};
inline constexpr Text kFilterPosition{703, u"Position"};
inline constexpr Text kFilterDepartment{704, u"Department"};
inline constexpr Text kFilterCompany{705, u"Company"};
inline constexpr Text kFilterLocation{706, u"Location"};
inline constexpr Text kFilterExaminer{707, u"Examiner"};
inline constexpr Text kFilterLeavingReason{708, u"Leaving Reason"};
inline constexpr Text kFilterStatus{709, u"Status"};
inline constexpr Text kFilterServiceBetween{710, u"Length of service between"};
inline constexpr Text kFilterSex{711, u"Sex"};
inline constexpr Text kFilterTestDate{712, u"Test Date"};
inline constexpr Text kFilterDateOfBirth{713, u"Date of Birth"};
inline constexpr Text kFilterPreviousDate{714, u"Previous Date"};
inline constexpr Text kFilterDateJoined{715, u"Date Joined"};
inline constexpr Text kFilterDateLeft{716, u"Date Left"};
inline constexpr Text kFilterRecallDate{717, u"Recall Date"};
inline constexpr Text kOnOrAfter{718, u"On or After"};
// Leaves the day itself out, while kOnOrAfter includes it. The two with the same date therefore
// split the days without a gap or an overlap.
inline constexpr Text kBefore{719, u"Before"};
inline constexpr Text kFilterCurrent{720, u"Current"};
// The keys of this button and the next three are R, L, A and C. kClearFilter uses its second
// letter because kFilterClose has C.
inline constexpr Text kFilterCurrentRecord{721, u"Current &Record"};
inline constexpr Text kClearFilter{722, u"C&lear Filter"};
inline constexpr Text kApplyFilter{723, u"&Apply Filter"};
inline constexpr Text kFilterClose{724, u"&Close"};
// Promises that the criteria are joined by And, so it has to change if a filter ever accepts
// records that meet just one of them.
inline constexpr Text kFilterHint{725, u"Only records that satisfy all these criteria will be displayed"};
// Ends in a blank to part it from what follows, while kMonths has none: 2 and 3 joined with them
// give "2yrs 3mnths".
inline constexpr Text kYears{727, u"yrs "};
inline constexpr Text kMonths{728, u"mnths"};
inline constexpr Text kFilterTitle{729, u"Database Filter"};
// Ends in a blank too, unlike kOneYear, which is a complete choice.
inline constexpr Text kYear{730, u"year "};

// Find
inline constexpr Text kFindFirst{750, u"&Find First"};
inline constexpr Text kSearchTestDate{751, u"Test Date"};
inline constexpr Text kFindHint{752, u"Enter characters to search for"};
inline constexpr Text kFindTitle{753, u"Find a record"};
inline constexpr Text kSearchField{754, u"Search Field"};

// Import windows
inline constexpr Text kImportOldVersionTitle{770, u"Import Mirelton 3.1 Data"};
inline constexpr Text kRecordsImportedSoFar{771, u"Records Imported so far"};
inline constexpr Text kImportRb470Title{780, u"Import from RB470"};
inline constexpr Text kImportStart{781, u"&Import"};
inline constexpr Text kImportStore{782, u"&Store"};
inline constexpr Text kImportView{783, u"&View"};
inline constexpr Text kImportLinesInBuffer{784, u"Lines of data in buffer"};
inline constexpr Text kImportConfigure{785, u"Con&figure"};

// Password, recall and recategorising
inline constexpr Text kCurrentPassword{790, u"Current Password"};
inline constexpr Text kNewPassword{791, u"New Password"};
inline constexpr Text kNewPasswordAgain{792, u"New Password again"};
inline constexpr Text kChangePasswordTitle{793, u"Change Password"};
inline constexpr Text kRecallTitle{800, u"Recall"};
// The six periods rise in length from 801 to 806, but the number does not give the length: 803 is
// 6 months and 804 is 1 year, so a period needs a mapping of its own.
inline constexpr Text kOneMonth{801, u"1 month"};
inline constexpr Text kThreeMonths{802, u"3 months"};
inline constexpr Text kSixMonths{803, u"6 months"};
inline constexpr Text kOneYear{804, u"1 year"};
inline constexpr Text kTwoYears{805, u"2 years"};
inline constexpr Text kThreeYears{806, u"3 years"};
inline constexpr Text kEnterRecallPeriod{807, u"Enter recall period"};
// The same word as kRecategorise (620) and kRecategoriseTitle (1035).
inline constexpr Text kRecatTitle{820, u"Recategorise"};
// The two dots at the end are part of the text.
inline constexpr Text kRecategorising{821, u"Recategorising.."};

// Sort
inline constexpr Text kSortNone{840, u"None"};
inline constexpr Text kSortPatNo{841, u"Patient No."};
inline constexpr Text kSortSurname{842, u"Surname"};
inline constexpr Text kSortDateOfBirth{843, u"Date of Birth"};
inline constexpr Text kSortDateOfTest{844, u"Date of Test"};
inline constexpr Text kSortPreviousTest{845, u"Previous Test"};
// "Category" here, where the column and the frame say "Categorisation".
inline constexpr Text kSortCategory{846, u"Category"};
inline constexpr Text kSortBy{847, u"Sort by"};
inline constexpr Text kSortTitle{848, u"Select which field to sort by"};

// Buffer view and about box
inline constexpr Text kViewBufferTitle{860, u"View Buffer"};
inline constexpr Text kConversionFile{861, u"Conversion File"};
inline constexpr Text kDataBuffer{862, u"Import/Export Data Buffer"};
// Ends in a blank so that a version can follow directly.
inline constexpr Text kVersion{870, u"Version "};
// With kProductTitle joined on, the blank gives "About Mirelton 5.5".
inline constexpr Text kAbout{871, u"About "};

// Messages and their titles
inline constexpr Text kIncorrectPassword{950, u"Incorrect Password."};
inline constexpr Text kPasswordErrorTitle{951, u"Password Error"};
inline constexpr Text kAlreadyOpen{952, u"Mirelton already open. Close it then try again."};
inline constexpr Text kApplicationErrorTitle{953, u"Application Error"};
// Ends in a blank so that a description can follow.
inline constexpr Text kErrorOccurred{954, u"An error has occurred: "};
// Has a blank at both ends, to stand between a description and a number: "Disk full" and 5 become
// "Disk full Error No: 5".
inline constexpr Text kErrorNo{955, u" Error No: "};
inline constexpr Text kDateErrorTitle{958, u"Date Error"};
inline constexpr Text kEnterNewPatNo{971, u"Please enter a new Patient no."};
inline constexpr Text kNoPatNoTitle{972, u"No Patient No."};
inline constexpr Text kErrorTitle{974, u"Error"};
inline constexpr Text kNoSuchRecord{989, u"No such record found"};
inline constexpr Text kNewPasswordsDiffer{990, u"New Passwords are different. Please retype."};
inline constexpr Text kRetypePassword{991, u"Incorrect Password. Please retype."};
inline constexpr Text kInvalidTime{992, u"Invalid time. Please retype."};
// Ends after "Pat No " without a question mark, so the patient number and the end of the sentence
// have to be added.
inline constexpr Text kConfirmDeleteAudiogram{993,
                                              u"Are you sure you want to delete this Audiogram: Pat No "};
inline constexpr Text kDeleteTitle{994, u"Delete"};
inline constexpr Text kAskCreateBaseline{
    995, u"Create baseline audiogram from previous results contained in oldest record?"};
inline constexpr Text kCreateBaselineTitle{996, u"Create Baseline"};
// The order matters to the user because the file has to be sorted before the import starts; the
// text itself sorts nothing.
inline constexpr Text kSortImportFile{997, u"Make sure the import file is sorted in test date order."};
inline constexpr Text kSortImportTitle{998, u"Sort Import"};
// Begins with a blank because a word goes in front: "Left" gives "Left Audiogram is blank."
inline constexpr Text kAudiogramIsBlank{999, u" Audiogram is blank. Are you sure you want to 'Save'?"};
inline constexpr Text kNoAudiogramTitle{1000, u"No Audiogram"};
inline constexpr Text kPatNoRequired{1001, u"A Patient Number is required."};
inline constexpr Text kPatNoInUse{1002, u"That Patient Number is already in use."};
inline constexpr Text kInvalidNumberTitle{1003, u"Invalid Number"};
// The compiler joins the pieces with nothing between them, so the blank after "Cancel Edit," has
// to stay inside the first piece.
inline constexpr Text kTestNotAllowed{1004,
                                      u"Running a test is not allowed either in Edit Mode (use Cancel Edit, "
                                      u"or Post), or if there are no patients."};
inline constexpr Text kTestErrorTitle{1005, u"Test Error"};
inline constexpr Text kSaveAudiogramFirst{
    1006,
    u"You must 'Save' or 'Cancel edit/insert' before changing patient. Do you want to save this audiogram?"};
inline constexpr Text kSaveAudiogramTitle{1007, u"Save Audiogram"};
inline constexpr Text kFendraNotFound{1009, u"Could not find Fendra file."};
inline constexpr Text kKx470Title{1010, u"KX470"};
inline constexpr Text kNoResults{1011, u"No results"};
inline constexpr Text kInstrumentErrorTitle{1012, u"Instrument Error"};
// The messages from here to 1019 quote a field by its label on the Details page, apart from letter
// case: the label is "Date Joined", the message says 'Date joined'. Rename a label and its message
// together.
inline constexpr Text kInvalidTimeOfTest{1013, u"Invalid entry for 'Time of Test'"};
inline constexpr Text kInvalidDateOfTest{1014, u"Invalid entry for 'Date of Test'"};
inline constexpr Text kInvalidPreviousTest{1015, u"Invalid entry for 'Previous Test'"};
inline constexpr Text kInvalidCalibrated{1016, u"Invalid entry for 'Calibrated'"};
inline constexpr Text kInvalidRecallDate{1017, u"Invalid entry for 'Recall Date'"};
inline constexpr Text kInvalidDateJoined{1018, u"Invalid entry for 'Date joined'"};
inline constexpr Text kInvalidDateLeft{1019, u"Invalid entry for 'Date left'"};
// A bare word, so the blanks around it have to come from the text it is joined into.
inline constexpr Text kOn{1021, u"on"};
inline constexpr Text kNoRecordsAvailable{1022, u"No records available"};
inline constexpr Text kNoDataTitle{1023, u"No data"};
inline constexpr Text kCheckPaper{
    1024, u"An error has occurred: Make sure the paper width on your printer is set to A4."};
inline constexpr Text kPrinterErrorTitle{1025, u"Printer Error"};
// The name with the underscore is part of the wording and not a reference that the compiler
// checks.
inline constexpr Text kScrollResultsFailed{1026, u"An error has occurred in VscrollResults_Change."};
// Gives no limit, since that depends on the field: 16 characters for a patient number, 40 for a
// surname, 150 for a categorisation.
inline constexpr Text kEntryTooLong{1027, u"Entry too long. Use fewer characters"};
// Says 'DOB', where the label on the Details page is "Date of Birth".
inline constexpr Text kInvalidDateOfBirth{1029, u"Invalid entry for 'DOB'"};
// Both breaks between the pieces fall after a blank, which keeps "All current" and "to Exit"
// apart.
inline constexpr Text kConfirmExit{1030,
                                   u"You are still in 'insert/edit' mode or are still running a test. All "
                                   u"current data will be lost. Are you sure you want to Exit?"};
inline constexpr Text kExitTitle{1031, u"Exit"};
inline constexpr Text kConfirmRecategorise{1034, u"Recategorise the whole database?"};
inline constexpr Text kRecategoriseTitle{1035, u"Recategorise"};
inline constexpr Text kNoteThePassword{
    1036, u"WARNING: It is important to make a note of the new password and keep it in a safe place."};
inline constexpr Text kPasswordWarningTitle{1037, u"Password Warning"};
inline constexpr Text kFileIsCurrentDatabase{
    1038, u"This file is in use as your current database. Please choose a different name."};
// Begins with a blank because a file name goes in front: "north.mdb will now be your default
// database."
inline constexpr Text kWillBeDefaultDatabase{
    1039, u" will now be your default database. Exit and restart for this database to be loaded/created."};
inline constexpr Text kChangeDatabaseTitle{1040, u"Change Database"};
inline constexpr Text kAskQuestionnaireBackup{
    1041, u"Would you like to make a backup copy of the current questionnaire file?"};
inline constexpr Text kQuestionnaireBackupTitle{1042, u"Questionnaire Backup"};
// Close in wording to kInvalidDate (1065), but the separate number tells the two apart in a log.
inline constexpr Text kInvalidFilterDate{1043, u"Invalid date entered. Please re-type."};
// Speaks only of leaving before joining, so equal dates are not covered by this message.
inline constexpr Text kLeftBeforeJoined{1048,
                                        u"'Date left' cannot be before 'date joined'. Please re-enter."};
inline constexpr Text kInvalidDate{1065, u"Invalid Date. Please retype."};

// Test types
inline constexpr Text kReceivedBekesy{1066, u"bekesy"};
inline constexpr Text kReceivedComputer{1067, u"computer"};
inline constexpr Text kReceivedManual{1068, u"manual"};
inline constexpr Text kReceivedMixed{1069, u"mixed"};
// Has no lower-case partner among the four words above.
inline constexpr Text kTypeNoTest{1070, u"No Test"};
inline constexpr Text kTypeManual{1071, u"Manual"};
inline constexpr Text kTypeBekesy{1072, u"Bekesy"};
inline constexpr Text kTypeComputer{1073, u"Computer"};
inline constexpr Text kTypeMixed{1074, u"Mixed"};

// More messages
inline constexpr Text kAskPatDetailsBackup{
    1080, u"Would you like to make a backup copy of the current patient details file?"};
inline constexpr Text kPatDetailsBackupTitle{1081, u"PatDetails Backup"};
inline constexpr Text kAudiometerError{1090, u"Audiometer Error (fendra)"};
// Ends in a colon and two blanks, ready for the patient number. kDeletePatientWarning then closes
// the question.
inline constexpr Text kConfirmDeletePatient{1093,
                                            u"Are you sure you want to delete ALL the data for Pat No:  "};
// Begins with the question mark that ends kConfirmDeletePatient. With A17 between them the user
// reads "Pat No:  A17? All the results", so neither half makes sense alone.
inline constexpr Text kDeletePatientWarning{
    1094,
    u"? All the results and details for this patient will be lost and cannot be recovered. ALWAYS keep a "
    u"backup of your database file."};

// Toolbar tips and page notices
inline constexpr Text kTipPreviousPatient{1100, u"Previous Patient"};
inline constexpr Text kTipNextPatient{1101, u"Next Patient"};
inline constexpr Text kTipQuestions{1102, u"Questions"};
inline constexpr Text kTipLaunchTest{1103, u"Launch Test"};
inline constexpr Text kTipNewPatient{1104, u"New Patient"};
inline constexpr Text kTipEdit{1105, u"Edit"};
inline constexpr Text kTipInsertAudiogram{1106, u"Insert Audiogram"};
inline constexpr Text kTipSave{1107, u"Save"};
inline constexpr Text kTipDeleteRecord{1108, u"Delete Record"};
inline constexpr Text kTipFind{1109, u"Find"};
inline constexpr Text kTipFilter{1110, u"Filter"};
inline constexpr Text kTipSort{1111, u"Sort"};
inline constexpr Text kTipExport{1112, u"Export Register Data"};
inline constexpr Text kTipPrintPreview{1113, u"Print Preview"};
inline constexpr Text kTipConfigure{1114, u"Configure"};
inline constexpr Text kHistoricData{1115, u"Historic Data"};
inline constexpr Text kLatestData{1116, u"Latest Data"};
// Without an access key, unlike kStop (16).
inline constexpr Text kRecatStop{1117, u"Stop"};
// This and kRecatStopped are separate texts, so a run that was ended early can be told from a
// complete one.
inline constexpr Text kRecatFinished{1118, u"Recategorise finished"};
inline constexpr Text kRecatStopped{1119, u"Recategorise stopped"};
inline constexpr Text kTipGetTestResults{1120, u"Get Test Results"};
inline constexpr Text kEditMode{1130, u"Edit Mode"};
inline constexpr Text kEnterDetailsTitle{1202, u"Enter Details"};

// File imports
inline constexpr Text kNoPatNoInFile{1400, u"No Patient No. specified. Incorrect file format."};
// The first piece of a longer message, ending in a colon without a blank. Followed by a patient
// number, kDuplicateDate with a date and kDuplicateTime with a time, it reads "Pat No:A17 Date of
// Test: 2024-03-05 Time of Test: 09:30:00".
inline constexpr Text kRecordAlreadyExists{1401, u"This record already exists in the database. Pat No:"};
// Blanks at both ends part it from the value before and the value after; kDuplicateTime is built
// alike.
inline constexpr Text kDuplicateDate{1402, u" Date of Test: "};
inline constexpr Text kDuplicateTime{1403, u" Time of Test: "};
// Ends in a blank for the patient number, as kFileFormatError does.
inline constexpr Text kWrongSurname{1404, u"Pat no already used. Wrong Surname for this Pat. No: "};
inline constexpr Text kFileFormatError{1405, u"File format error. Pat No: "};
// One text for two cases, a header that is absent and one that does not match.
inline constexpr Text kWrongFileType{1406, u"Wrong type of file - missing or incorrect header"};
// Quotes the name of the settings file, which settings.cpp holds as kFileName. Nothing ties the
// two together, so change both.
inline constexpr Text kDatabaseNotFound{1450,
                                        u"Can't find database file. Check name and path in 'mirelton5.ini'"};

// Averages
inline constexpr Text kConfirmNewAverage{1501, u"Create an average of all records currently displayed?"};
inline constexpr Text kAddNewAverage{1502, u"Add New Average"};
inline constexpr Text kCreateAverage{1503, u"Create Average"};
inline constexpr Text kInsertAverage{1504, u"Insert Average"};
// The chosen patient is left out of the average that the same patient receives, which sets this
// apart from kConfirmNewAverage, where all displayed records count.
inline constexpr Text kConfirmInsertAverage{
    1505,
    u"Create an average of all records currently displayed, excluding the chosen patient no, and insert it "
    u"into the chosen patient record?"};
inline constexpr Text kInsertAverageTitle{1506, u"Insert New Average"};

// Missing details
inline constexpr Text kEnterSexAndDob{1550, u"Enter Sex and DOB for Patient:"};
// Asks only for the date of birth, and kAskSex only for the sex, so each can be shown when just
// that one is missing.
inline constexpr Text kAskDateOfBirth{
    1600, u"The patient's date of birth is missing. Would you like to enter it now?"};
inline constexpr Text kDataNotEnteredTitle{1601, u"Data not entered"};
inline constexpr Text kAskSex{1602,
                              u"The patient's sex has not been chosen. Would you like to enter the sex now?"};
// Names mirelton5.ini as well, so it changes together with kDatabaseNotFound.
inline constexpr Text kCheckSetupFiles{
    1603, u"Check that the setup files including patdetails.txt and mirelton5.ini are valid"};

// RB470 instructions
inline constexpr Text kSeries5Instruction{1700, u"Choose 'Data Export' from the Series 5 audiometer"};
// Sends the user to the connection tab, so the wording depends on kPageConnection and
// kConfigurationTitle.
inline constexpr Text kPortUnavailable{
    1702,
    u"Unavailable comm port. Please select a different comm port from the connection tab in the "
    u"configuration window, and check cable is plugged in."};
// The menu entry in quotes differs from that of series 5, so the two instructions cannot be
// merged.
inline constexpr Text kSeries4Instruction{1703, u"Choose 'RS232 Export' from the Series 4 audiometer"};

// Vision window
inline constexpr Text kConfirmCloseVision{
    2000,
    u"You are still in 'insert/edit' mode. All current data will be lost. Are you sure you want to Close?"};
// Differs from kSaveAudiogramFirst (1006) only in its last word, "test" for "audiogram", so reword
// the two together.
inline constexpr Text kSaveVisionTestFirst{
    2001, u"You must 'Save' or 'Cancel edit/insert' before changing patient. Do you want to save this test?"};
// Like kConfirmDeleteAudiogram (993), it ends in a blank for the patient number.
inline constexpr Text kConfirmDeleteVisionTest{
    2993, u"Are you sure you want to delete this vision test record: Pat No "};

}  // namespace strings
}  // namespace selvanix::mirelton
