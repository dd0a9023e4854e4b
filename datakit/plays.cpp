// Kit step "plays": the starter playbook of the data set. Writes, into "game\plays\", offence and
// defence formations in the styles of the four eras, twelve plays for each formation (six runs and
// six passes on offence, twelve coverages, blitzes and run stops on defence), and a playbook
// "<team id>.plb" for each of the 77 teams that names six formations of each side from its era.
//
// Plays are built from the formation's personnel: the player who takes the snap is the one
// quarterback, the runs hand off to one back, the passes mark up to three receivers (the writer
// numbers the rest the editor's way). The kicking game lives in the engine, not in play files.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "datakit/kit.h"
#include "playfile/playfile.h"
#include "playfile/playfile_model.h"
#include "leaguedb/ingame.h"

namespace {

using playfile::FormationDoc;
using playfile::PlayDoc;
using playfile::Player;
using playfile::RouteEntry;

// --- formations ---------------------------------------------------------------------------------

struct Spot {
    // A PTYPE_ value. players_of narrows it to a byte and uses it as an index into a table of
    // PTYPE_TABLE_SIZE counters, so it must stay below that size.
    int32_t type;
    // Tenths of a yard from the ball along the field. Positive is the offence's side: its line
    // stands at 6, a quarterback under centre at 18, while defenders start at -6 and go more
    // negative with depth. Routes that gain ground therefore count downward.
    int32_t x;
    // Tenths of a yard across the field from the ball, positive to the offence's right; a tight
    // end at 42 stands 4.2 yards out.
    int32_t y;
};

// A lineup before any play is drawn on it. Its place in all_formations becomes its file number,
// and its name is the key by which the era books find it, so names must be unique and at most 15
// characters long.
struct FormationDef {
    std::string name;
    int32_t side;  // FORM_OFFENSIVE or FORM_DEFENSIVE
    // The order is kept as the player order in the files. The role lists hold indices into it, and
    // ties in their sorts fall back on it, so reordering spots can change who carries the ball or
    // which lineman drops.
    std::vector<Spot> spots;
    int32_t field_side = 0;  // 0 balanced; +1 / -1: the open field lies toward +y / -y
};

// Flips a set across the ball: each y changes sign and the open field changes side, while types,
// depths and order stay. A receiver at y -120 in a set open toward -y comes out at +120 in a set
// open toward +y.
FormationDef mirrored(const FormationDef& f, const std::string& name) {
    FormationDef m = f;
    m.name = name;
    for (Spot& s : m.spots) s.y = -s.y;
    m.field_side = -f.field_side;
    return m;
}

// Offence line: centre on the ball, guards and tackles 1.4 yards apart.
std::vector<Spot> line(int32_t split = 14) {
    // With the default split this gives y -28, -14, 0, 14 and 28. A tight end at 42 continues the
    // same spacing; Split T passes 16, which puts its tackles at 32 and its tight end at 48.
    return {{PTYPE_OT, 6, -2 * split},
            {PTYPE_OG, 6, -split},
            {PTYPE_C, 6, 0},
            {PTYPE_OG, 6, split},
            {PTYPE_OT, 6, 2 * split}};
}

// Puts the five linemen first, so they are players 0-4 and the skill players follow in the order
// given. Sets built here are balanced; the unbalanced sideline sets spell out all eleven spots
// themselves.
FormationDef offence(const std::string& name, std::vector<Spot> skill, int32_t split = 14) {
    FormationDef f{name, FORM_OFFENSIVE, line(split), 0};
    f.spots.insert(f.spots.end(), skill.begin(), skill.end());
    return f;
}

// The spots are taken as listed. List the front from one end to the other, with the two ends first
// and last: the Prevent, Zone Blitz and Line Stunt plays choose linemen by their place in that
// list.
FormationDef defence(const std::string& name, std::vector<Spot> spots) {
    return FormationDef{name, FORM_DEFENSIVE, std::move(spots), 0};
}

// Builds the full table of sets. The position in the returned vector is the number used in the
// file names and in the playbooks, so inserting or moving an entry renumbers those after it. Both
// stay in step because write_plays numbers them from the same vector.
std::vector<FormationDef> all_formations() {
    std::vector<FormationDef> v;
    // Offence. The open side of the era-0 sideline sets faces away from the near sideline.
    v.push_back(offence("Single Wing", {{PTYPE_WR, 8, -60},
                                        {PTYPE_TE, 6, 42},
                                        {PTYPE_HB, 14, 62},
                                        {PTYPE_FB, 20, 18},
                                        {PTYPE_FB, 50, 20},
                                        {PTYPE_QB, 55, -5}}));
    // There is no wide receiver here, so pass concepts get their receivers from the ends and backs
    // alone. The fullback at 40 is the deepest back and thus the main carrier.
    v.push_back(offence("Double Wing", {{PTYPE_TE, 6, -42},
                                        {PTYPE_TE, 6, 42},
                                        {PTYPE_HB, 14, -58},
                                        {PTYPE_HB, 14, 58},
                                        {PTYPE_FB, 40, -15},
                                        {PTYPE_QB, 50, 5}}));
    // The two halfbacks are tied at depth 40, so the one listed first, at y -22, becomes the main
    // carrier.
    v.push_back(offence("Short Punt", {{PTYPE_TE, 6, -42},
                                       {PTYPE_WR, 8, 70},
                                       {PTYPE_FB, 22, 0},
                                       {PTYPE_HB, 40, -22},
                                       {PTYPE_HB, 40, 22},
                                       {PTYPE_QB, 60, 0}}));
    v.push_back(offence("Notre Dame Box", {{PTYPE_TE, 6, -42},
                                           {PTYPE_TE, 6, 42},
                                           {PTYPE_HB, 20, 24},
                                           {PTYPE_HB, 30, 46},
                                           {PTYPE_FB, 42, 14},
                                           {PTYPE_QB, 45, -10}}));
    v.push_back(offence("T Formation", {{PTYPE_TE, 6, -42},
                                        {PTYPE_TE, 6, 42},
                                        {PTYPE_QB, 18, 0},
                                        {PTYPE_HB, 45, -28},
                                        {PTYPE_FB, 42, 0},
                                        {PTYPE_HB, 45, 28}}));
    {
        // Era 0's play calling takes "Left Sideline" with the ball near the +y sideline and
        // "Right Sideline" near the -y one: an unbalanced line and every back toward the open field.
        FormationDef ls{"Left Sideline",
                        FORM_OFFENSIVE,
                        {{PTYPE_OG, 6, 14},
                         {PTYPE_C, 6, 0},
                         {PTYPE_OG, 6, -14},
                         {PTYPE_OT, 6, -28},
                         {PTYPE_OT, 6, -42},
                         {PTYPE_TE, 6, -56},
                         {PTYPE_WR, 8, -120},
                         {PTYPE_HB, 14, -80},
                         {PTYPE_FB, 20, -22},
                         {PTYPE_FB, 45, -30},
                         {PTYPE_QB, 55, -10}},
                        -1};
        // The mirrored set goes in first, which gives "Right Sideline" the lower file number. The
        // playbooks look sets up by name, so their rows do not depend on this order.
        v.push_back(mirrored(ls, "Right Sideline"));
        v.push_back(ls);
    }
    // The wider split of 16 moves the tackles to y -32 and 32, and the tight end stands one more
    // step out at -48.
    v.push_back(offence("Split T",
                        {{PTYPE_TE, 6, -48},
                         {PTYPE_WR, 8, 90},
                         {PTYPE_QB, 18, 0},
                         {PTYPE_HB, 45, -40},
                         {PTYPE_FB, 42, 0},
                         {PTYPE_HB, 45, 40}},
                        16));
    v.push_back(offence("Wing T", {{PTYPE_TE, 6, -42},
                                   {PTYPE_TE, 6, 42},
                                   {PTYPE_HB, 14, 58},
                                   {PTYPE_QB, 18, 0},
                                   {PTYPE_FB, 42, 0},
                                   {PTYPE_HB, 45, -28}}));
    // Halfback and fullback share depth 48. The sort in offence_roles settles the tie for the
    // halfback, who becomes the main carrier and leaves the fullback for the short-yardage run.
    v.push_back(offence("Pro Set", {{PTYPE_WR, 8, -170},
                                    {PTYPE_TE, 6, 42},
                                    {PTYPE_WR, 20, 160},
                                    {PTYPE_QB, 18, 0},
                                    {PTYPE_HB, 48, -22},
                                    {PTYPE_FB, 48, 22}}));
    v.push_back(offence("I Formation", {{PTYPE_WR, 8, -170},
                                        {PTYPE_TE, 6, 42},
                                        {PTYPE_WR, 20, 160},
                                        {PTYPE_QB, 18, 0},
                                        {PTYPE_FB, 36, 0},
                                        {PTYPE_HB, 60, 0}}));
    // The backs sort to the halfback at 60, the halfback at 38 and the fullback at 36.
    // second_carrier passes over the nearer halfback to reach the fullback, so the sixth run is a
    // "Fullback Blast".
    v.push_back(offence("Power I", {{PTYPE_TE, 6, -42},
                                    {PTYPE_TE, 6, 42},
                                    {PTYPE_QB, 18, 0},
                                    {PTYPE_FB, 36, 0},
                                    {PTYPE_HB, 38, 24},
                                    {PTYPE_HB, 60, 0}}));
    v.push_back(offence("Slot Right", {{PTYPE_WR, 8, -170},
                                       {PTYPE_TE, 6, 42},
                                       {PTYPE_WR, 14, 100},
                                       {PTYPE_WR, 14, 180},
                                       {PTYPE_QB, 18, 0},
                                       {PTYPE_HB, 50, 0}}));
    // The quarterback stands at 50, so run_play puts the hand-off in front of him, at 44, rather
    // than behind him. With no tight end, the receivers come from the four wide men and the single
    // back.
    v.push_back(offence("Shotgun", {{PTYPE_WR, 8, -180},
                                    {PTYPE_WR, 14, -100},
                                    {PTYPE_WR, 14, 110},
                                    {PTYPE_WR, 8, 180},
                                    {PTYPE_QB, 50, 0},
                                    {PTYPE_HB, 50, 25}}));
    v.push_back(offence("Single Back", {{PTYPE_TE, 6, -42},
                                        {PTYPE_TE, 6, 42},
                                        {PTYPE_WR, 20, -170},
                                        {PTYPE_WR, 20, 170},
                                        {PTYPE_QB, 18, 0},
                                        {PTYPE_HB, 55, 0}}));
    v.push_back(offence("Goal Line", {{PTYPE_TE, 6, -42},
                                      {PTYPE_TE, 6, 42},
                                      {PTYPE_TE, 14, 58},
                                      {PTYPE_QB, 18, 0},
                                      {PTYPE_FB, 36, 0},
                                      {PTYPE_HB, 55, 0}}));
    v.push_back(offence("Trips Right", {{PTYPE_TE, 6, -42},
                                        {PTYPE_WR, 14, 110},
                                        {PTYPE_WR, 14, 150},
                                        {PTYPE_WR, 8, 190},
                                        {PTYPE_QB, 18, 0},
                                        {PTYPE_HB, 50, 0}}));
    v.push_back(offence("Twins Left", {{PTYPE_WR, 8, -180},
                                       {PTYPE_WR, 14, -120},
                                       {PTYPE_TE, 6, 42},
                                       {PTYPE_QB, 18, 0},
                                       {PTYPE_FB, 38, 0},
                                       {PTYPE_HB, 58, 0}}));

    // Defence.
    v.push_back(defence("7 Diamond", {{PTYPE_DE, -6, -56},
                                      {PTYPE_DT, -6, -36},
                                      {PTYPE_DT, -6, -18},
                                      {PTYPE_DT, -6, 0},
                                      {PTYPE_DT, -6, 18},
                                      {PTYPE_DT, -6, 36},
                                      {PTYPE_DE, -6, 56},
                                      {PTYPE_LB, -35, 0},
                                      {PTYPE_CB, -80, -110},
                                      {PTYPE_CB, -80, 110},
                                      {PTYPE_S, -140, 0}}));
    v.push_back(defence("6-2 Defense", {{PTYPE_DE, -6, -50},
                                        {PTYPE_DT, -6, -32},
                                        {PTYPE_DT, -6, -12},
                                        {PTYPE_DT, -6, 12},
                                        {PTYPE_DT, -6, 32},
                                        {PTYPE_DE, -6, 50},
                                        {PTYPE_LB, -35, -20},
                                        {PTYPE_LB, -35, 20},
                                        {PTYPE_CB, -70, -150},
                                        {PTYPE_CB, -70, 150},
                                        {PTYPE_S, -120, 0}}));
    // No corners here: steps that assign corners do nothing for this set, and in Cover 3 the deep
    // group is the first safety alone while the other takes a short zone.
    v.push_back(defence("6-3-2", {{PTYPE_DE, -6, -50},
                                  {PTYPE_DT, -6, -30},
                                  {PTYPE_DT, -6, -10},
                                  {PTYPE_DT, -6, 10},
                                  {PTYPE_DT, -6, 30},
                                  {PTYPE_DE, -6, 50},
                                  {PTYPE_LB, -35, -40},
                                  {PTYPE_LB, -35, 0},
                                  {PTYPE_LB, -35, 40},
                                  {PTYPE_S, -110, -90},
                                  {PTYPE_S, -110, 90}}));
    {
        // "Lt Sideline Def" answers the ball near the +y sideline, "Rt Sideline Def" the -y one:
        // the line shifted to the open field, the backs toward it, a corner on the short side.
        FormationDef ls{"Lt Sideline Def",
                        FORM_DEFENSIVE,
                        {{PTYPE_DE, -6, 30},
                         {PTYPE_DT, -6, 15},
                         {PTYPE_DT, -6, 0},
                         {PTYPE_DT, -6, -15},
                         {PTYPE_DT, -6, -30},
                         {PTYPE_DE, -6, -46},
                         {PTYPE_LB, -35, -5},
                         {PTYPE_LB, -35, -60},
                         {PTYPE_CB, -70, 25},
                         {PTYPE_CB, -70, -150},
                         {PTYPE_S, -120, -75}},
                        -1};
        // The abbreviated name is exactly 15 characters long, the limit that write_plays enforces.
        v.push_back(ls);
        v.push_back(mirrored(ls, "Rt Sideline Def"));
    }
    v.push_back(defence("Umbrella", {{PTYPE_DE, -6, -50},
                                     {PTYPE_DT, -6, -30},
                                     {PTYPE_DT, -6, -10},
                                     {PTYPE_DT, -6, 10},
                                     {PTYPE_DT, -6, 30},
                                     {PTYPE_DE, -6, 50},
                                     {PTYPE_LB, -35, 0},
                                     {PTYPE_CB, -70, -150},
                                     {PTYPE_CB, -70, 150},
                                     {PTYPE_S, -110, -60},
                                     {PTYPE_S, -110, 60}}));
    v.push_back(defence("5-3 Defense", {{PTYPE_DE, -6, -44},
                                        {PTYPE_DT, -6, -22},
                                        {PTYPE_DT, -6, 0},
                                        {PTYPE_DT, -6, 22},
                                        {PTYPE_DE, -6, 44},
                                        {PTYPE_LB, -35, -30},
                                        {PTYPE_LB, -35, 0},
                                        {PTYPE_LB, -35, 30},
                                        {PTYPE_CB, -70, -160},
                                        {PTYPE_CB, -70, 160},
                                        {PTYPE_S, -120, 0}}));
    v.push_back(defence("5-4 Eagle", {{PTYPE_DE, -6, -44},
                                      {PTYPE_DT, -6, -22},
                                      {PTYPE_DT, -6, 0},
                                      {PTYPE_DT, -6, 22},
                                      {PTYPE_DE, -6, 44},
                                      {PTYPE_LB, -35, -60},
                                      {PTYPE_LB, -30, -20},
                                      {PTYPE_LB, -30, 20},
                                      {PTYPE_LB, -35, 60},
                                      {PTYPE_CB, -90, -110},
                                      {PTYPE_CB, -90, 110}}));
    v.push_back(defence("4-3 Defense", {{PTYPE_DE, -6, -40},
                                        {PTYPE_DT, -6, -12},
                                        {PTYPE_DT, -6, 12},
                                        {PTYPE_DE, -6, 40},
                                        {PTYPE_LB, -40, -40},
                                        {PTYPE_LB, -40, 0},
                                        {PTYPE_LB, -40, 40},
                                        {PTYPE_CB, -60, -170},
                                        {PTYPE_CB, -60, 170},
                                        {PTYPE_S, -110, -60},
                                        {PTYPE_S, -130, 60}}));
    // The safety at -140 sorts ahead of the one at -80, although he is listed after him. Plays
    // that keep one safety deep therefore keep this one and use the nearer man for the other task.
    v.push_back(defence("4-3 Over", {{PTYPE_DE, -6, -30},
                                     {PTYPE_DT, -6, -4},
                                     {PTYPE_DT, -6, 20},
                                     {PTYPE_DE, -6, 50},
                                     {PTYPE_LB, -35, -50},
                                     {PTYPE_LB, -40, -5},
                                     {PTYPE_LB, -40, 35},
                                     {PTYPE_CB, -60, -170},
                                     {PTYPE_CB, -60, 170},
                                     {PTYPE_S, -80, 60},
                                     {PTYPE_S, -140, -20}}));
    v.push_back(defence("3-4 Defense", {{PTYPE_DE, -6, -30},
                                        {PTYPE_DT, -6, 0},
                                        {PTYPE_DE, -6, 30},
                                        {PTYPE_LB, -30, -60},
                                        {PTYPE_LB, -40, -20},
                                        {PTYPE_LB, -40, 20},
                                        {PTYPE_LB, -30, 60},
                                        {PTYPE_CB, -60, -170},
                                        {PTYPE_CB, -60, 170},
                                        {PTYPE_S, -110, -60},
                                        {PTYPE_S, -130, 60}}));
    v.push_back(defence("Nickel", {{PTYPE_DE, -6, -40},
                                   {PTYPE_DT, -6, -12},
                                   {PTYPE_DT, -6, 12},
                                   {PTYPE_DE, -6, 40},
                                   {PTYPE_LB, -40, -20},
                                   {PTYPE_LB, -40, 20},
                                   {PTYPE_CB, -60, -170},
                                   {PTYPE_CB, -50, 100},
                                   {PTYPE_CB, -60, 170},
                                   {PTYPE_S, -120, -60},
                                   {PTYPE_S, -130, 60}}));
    v.push_back(defence("Dime", {{PTYPE_DE, -6, -40},
                                 {PTYPE_DT, -6, -12},
                                 {PTYPE_DT, -6, 12},
                                 {PTYPE_DE, -6, 40},
                                 {PTYPE_LB, -45, 0},
                                 {PTYPE_CB, -60, -170},
                                 {PTYPE_CB, -50, -100},
                                 {PTYPE_CB, -50, 100},
                                 {PTYPE_CB, -60, 170},
                                 {PTYPE_S, -130, -60},
                                 {PTYPE_S, -140, 60}}));
    // One safety starts close to the line at -35. Being the shallower of the two he sorts last, so
    // he is the one who comes on the Safety Blitz and All Out Blitz.
    v.push_back(defence("46 Defense", {{PTYPE_DE, -6, -50},
                                       {PTYPE_DT, -6, -14},
                                       {PTYPE_DT, -6, 14},
                                       {PTYPE_DE, -6, 50},
                                       {PTYPE_LB, -20, -60},
                                       {PTYPE_LB, -35, 10},
                                       {PTYPE_LB, -20, 65},
                                       {PTYPE_S, -35, -30},
                                       {PTYPE_CB, -60, -170},
                                       {PTYPE_CB, -60, 170},
                                       {PTYPE_S, -130, 0}}));
    // defence_plays recognises a goal-line set by the words "Goal Line" in the name; renaming it
    // would change the categories of its twelve plays.
    v.push_back(defence("Goal Line Def", {{PTYPE_DE, -6, -50},
                                          {PTYPE_DT, -6, -30},
                                          {PTYPE_DT, -6, -10},
                                          {PTYPE_DT, -6, 10},
                                          {PTYPE_DT, -6, 30},
                                          {PTYPE_DE, -6, 50},
                                          {PTYPE_LB, -20, -30},
                                          {PTYPE_LB, -20, 0},
                                          {PTYPE_LB, -20, 30},
                                          {PTYPE_CB, -25, -120},
                                          {PTYPE_CB, -25, 120}}));
    return v;
}

// --- building routes ----------------------------------------------------------------------------

int32_t clamp(int32_t v, int32_t lo, int32_t hi) { return std::max(lo, std::min(hi, v)); }

// Inserts ahead of the last entry, so successive calls add steps in order and ACT_END stays at the
// tail. The route must already hold its end entry, as players_of leaves it; on an empty route the
// iterator would be invalid. Points are held to x within 590 and y within 290 either way, so a y
// of 310 is stored as 290.
void add(Player& p, int32_t x, int32_t y, int32_t action, int32_t speed = SPEED_RUN) {
    p.route.insert(p.route.end() - 1, RouteEntry{clamp(x, -590, 590), clamp(y, -290, 290), action, speed});
}

// Refers to the ACT_START entry inside the route. add() can reallocate that vector, so take the
// values out rather than holding the reference across a call to it.
const RouteEntry& start(const Player& p) { return p.route.front(); }

// Gives 1 or -1 and lets the caller decide what zero means, so a direction taken from it need not
// be zero.
int32_t sign_of(int32_t v, int32_t otherwise) { return v > 0 ? 1 : v < 0 ? -1 : otherwise; }

// Turns each spot into a player whose route holds just a start and an end. This bare state is what
// the formation file stores; the play builders start from a fresh copy and insert their steps
// between the two entries.
std::vector<Player> players_of(const FormationDef& f) {
    std::vector<Player> v;
    int32_t tags[PTYPE_TABLE_SIZE] = {};
    for (const Spot& s : f.spots) {
        Player p;
        p.type = uint8_t(s.type);
        // Counts players of the same type in listing order: the two halfbacks of T Formation get
        // tags 0 and 1, and its fullback gets 0 again.
        p.tag = uint8_t(tags[s.type]++);
        p.route = {{s.x, s.y, ACT_START, SPEED_JOG}, {0, 0, ACT_END, SPEED_JOG}};
        v.push_back(p);
    }
    return v;
}

// A play on its way to its file. The builders fill the routes and the callers add the category,
// but the title reaches the document only in write_plays, after its length has been checked.
struct PlaySpec {
    std::string title;
    // PLAY_RUN, PLAY_PASS or PLAY_DEFENSE. It goes both into the file name and to the encoder.
    int32_t type;
    PlayDoc doc;
};

// --- offence ------------------------------------------------------------------------------------

struct OffenceRoles {
    // Stays -1 when no quarterback is found. run_play and pass_play index with it unchecked, so an
    // offence formation must contain a PTYPE_QB.
    int32_t qb = -1;
    std::vector<int32_t> line;   // centre, guards, tackles
    std::vector<int32_t> ends;   // tight ends
    std::vector<int32_t> wides;  // wide receivers, widest first
    std::vector<int32_t> backs;  // halfbacks and fullbacks, the deepest first (a halfback on ties)
};

// Sorts the player indices into groups by type; the players themselves stay in place. Line and
// ends keep listing order, while wides and backs are ranked, because the builders treat their
// first element as the main receiver or carrier.
OffenceRoles offence_roles(const std::vector<Player>& ps) {
    OffenceRoles r;
    for (int32_t i = 0; i < int32_t(ps.size()); ++i) {
        switch (ps[size_t(i)].type) {
            case PTYPE_QB: r.qb = i; break;
            case PTYPE_C:
            case PTYPE_OG:
            case PTYPE_OT: r.line.push_back(i); break;
            case PTYPE_TE: r.ends.push_back(i); break;
            case PTYPE_WR: r.wides.push_back(i); break;
            // Types not named above land among the backs, so a new offensive type would be treated
            // as a ball carrier unless it gets its own case.
            default: r.backs.push_back(i); break;
        }
    }
    // Width is the distance from the ball on either side, so in Pro Set -170 comes before 160. The
    // sort is stable: Shotgun's men at -180 and 180 keep their listing order.
    std::stable_sort(r.wides.begin(), r.wides.end(), [&](int32_t a, int32_t b) {
        return std::abs(start(ps[size_t(a)]).y) > std::abs(start(ps[size_t(b)]).y);
    });
    std::stable_sort(r.backs.begin(), r.backs.end(), [&](int32_t a, int32_t b) {
        const Player& pa = ps[size_t(a)];
        const Player& pb = ps[size_t(b)];
        // A larger x is further behind the line, hence deeper. Type matters only at equal depth,
        // where a halfback goes before a fullback.
        if (start(pa).x != start(pb).x) return start(pa).x > start(pb).x;
        return pa.type == PTYPE_HB && pb.type != PTYPE_HB;
    });
    return r;
}

// The kind picks the steps; the hole is passed separately. Power uses the same steps as Dive and
// differs through its hole and the carrier that offence_plays asks for.
enum class Run { Dive, OffTackle, Sweep, Draw, Counter, Power };

// The back of the short-yardage run: a fullback other than the main ball carrier, else the next
// back, else the main carrier himself.
int32_t second_carrier(const std::vector<Player>& ps, const OffenceRoles& r) {
    // Starts at 1 because entry 0 is the main carrier. In Notre Dame Box the fullback is himself
    // the deepest back, so the loop finds no other and the next halfback is taken.
    for (size_t b = 1; b < r.backs.size(); ++b) {
        if (ps[size_t(r.backs[b])].type == PTYPE_FB) return r.backs[b];
    }
    // Entry 0 is read without a check, so callers must make sure there is at least one back.
    return r.backs.size() > 1 ? r.backs[1] : r.backs[0];
}

// One run: the quarterback meets the carrier behind the line and hands off toward the hole at
// `hole_y`; the line blocks away from the hole, the other backs lead through it.
PlayDoc run_play(const FormationDef& f, Run kind, int32_t hole_y, bool second_back) {
    PlayDoc d;
    d.players = players_of(f);
    std::vector<Player>& ps = d.players;
    OffenceRoles r = offence_roles(ps);
    // The snap goes to the quarterback, given as an index into the players.
    d.hike_target = r.qb;
    // The side the run goes to, used to mirror all sideways offsets; a hole at exactly 0 counts as
    // right.
    const int32_t s = sign_of(hole_y, 1);
    // With no backs in the set, the widest receiver carries the ball.
    int32_t carrier = r.backs.empty() ? r.wides.front() : r.backs[0];
    if (second_back) carrier = second_carrier(ps, r);
    // These references stay valid because only routes grow below; adding a player to the vector
    // would break them.
    Player& qb = ps[size_t(r.qb)];
    Player& c = ps[size_t(carrier)];
    const int32_t qx = start(qb).x;
    const int32_t qy = start(qb).y;
    // Under centre at 18 the mesh is at 28, behind the passer; from a deep spot at 55 it is at 49,
    // in front of him. With the 16 units sideways the distance from his spot is about 18.9 or
    // 17.1, inside the 20 units, or 2 yards, that the exchange needs.
    const int32_t mesh_x = qx < 30 ? qx + 10 : qx - 6;
    // The passer stands still once he holds the ball and the carrier runs for the hand-off, and
    // the exchange starts only within 2.5 yards of him: every mesh lies within 2 yards of each
    // point the passer passes, and more than 1.5 yards behind the line. On the plain hand-offs he
    // waits on his spot: a passer still walking to a mesh point when the runner arrives is held
    // there short of it, and his walk would cut the exchange short.
    const int32_t mesh_y = qy + s * 16;
    switch (kind) {
        case Run::Dive:
        case Run::Power:
        case Run::OffTackle:
            add(c, mesh_x, mesh_y, ACT_GET_HANDOFF);
            add(c, 0, hole_y, ACT_MOVE_TO_POINT);
            // Off Tackle keeps bending outward past the line: a hole at -30 ends at y -50, 8 yards
            // downfield. Dive and Power go straight on.
            add(c, -80, hole_y + s * (kind == Run::OffTackle ? 20 : 0), ACT_MOVE_TO_POINT);
            break;
        case Run::Sweep:
            add(c, mesh_x, mesh_y, ACT_GET_HANDOFF);
            // The first point after the hand-off is still 2.5 yards behind the line, so the
            // carrier gets out to the hole's width before he turns up. With the hole at 90 he then
            // passes y 120 and ends at 130.
            add(c, 25, hole_y, ACT_MOVE_TO_POINT);
            add(c, -40, hole_y + s * 30, ACT_MOVE_TO_POINT);
            add(c, -140, hole_y + s * 40, ACT_MOVE_TO_POINT);
            break;
        case Run::Draw:
            // The passer shows a drop; the back waits, then takes the ball on the way up.
            add(qb, qx + 25, qy, ACT_MOVE_TO_POINT, SPEED_JOG);
            // Drifts halfway toward the passer's y at a walk, which gives the passer time to drop:
            // from y -22 with the passer at 0 he goes to -11, without changing depth.
            add(c, start(c).x, (start(c).y + qy) / 2, ACT_MOVE_TO_POINT, SPEED_WALK);
            // The passer moves from qx to qx + 25 on this play, so the mesh lies between the two.
            // It is about 17 units from his start and 17.7 from the end of his drop, within the
            // 2-yard limit at both. Lengthening the drop means moving this point as well.
            add(c, qx + 12, qy + s * 12, ACT_GET_HANDOFF);
            add(c, 0, hole_y, ACT_MOVE_TO_POINT);
            add(c, -90, hole_y, ACT_MOVE_TO_POINT);
            break;
        case Run::Counter:
            // A false step away from the hole. With the hole at -18, a halfback at (48, -22) first
            // goes to (44, 2) and then comes back to take the ball.
            add(c, start(c).x - 4, start(c).y - s * 24, ACT_MOVE_TO_POINT);
            // The passer's fake stands 8 units to the side, the real hand-off 16, at the same
            // depth. He ends 8 units from the mesh and is still in reach when the carrier arrives.
            add(qb, mesh_x, qy + s * 8, ACT_FAKE_HANDOFF, SPEED_JOG);
            add(c, mesh_x, mesh_y, ACT_GET_HANDOFF);
            add(c, 0, hole_y, ACT_MOVE_TO_POINT);
            add(c, -80, hole_y + s * 20, ACT_MOVE_TO_POINT);
            break;
    }
    // The choice of action matters more than the point: follow_placement_rules later moves each
    // block point onto the one before it, which for a lineman is his start.
    for (int32_t i : r.line) {
        Player& p = ps[size_t(i)];
        int32_t y = start(p).y;
        if (kind == Run::Draw) {
            add(p, 10, y, ACT_PASS_BLOCK);
        } else if (std::abs(y - hole_y) <= 14) {
            // Men within 14 units of the hole, one default line split, drive straight ahead. For a
            // Dive at 7 those are the centre at 0 and the guard at 14.
            add(p, -8, y, ACT_BLOCK_AHEAD);
        } else {
            // The others push away from the hole: on that Dive the guard at -14 is 21 units off
            // and blocks left, the tackle at 28 blocks right.
            add(p, -8, y, y > hole_y ? ACT_BLOCK_RIGHT : ACT_BLOCK_LEFT);
        }
    }
    for (int32_t i : r.ends) {
        Player& p = ps[size_t(i)];
        int32_t y = start(p).y;
        // The same test with a wider reach of 20. On an Off Tackle at -30 the end at -42 blocks
        // ahead, while the one at 42 blocks right.
        add(p, -10, y, std::abs(y - hole_y) <= 20 ? ACT_BLOCK_AHEAD : (y > hole_y ? ACT_BLOCK_RIGHT : ACT_BLOCK_LEFT));
    }
    for (int32_t i : r.wides) {
        // In a set without backs the carrier is one of these men; he already has his route and
        // must not get a second one behind it.
        if (i == carrier) continue;
        Player& p = ps[size_t(i)];
        // Runs 5 yards upfield before he blocks. The block point is later placed on this one, so
        // this step decides where he blocks.
        add(p, start(p).x - 50, start(p).y, ACT_MOVE_TO_POINT);
        add(p, start(p).x - 60, start(p).y, ACT_BLOCK_AHEAD);
    }
    for (int32_t i : r.backs) {
        if (i == carrier) continue;
        Player& p = ps[size_t(i)];
        if (kind == Run::Draw) {
            // Matches the line's pass blocking, so the other backs protect while the passer shows
            // his drop.
            add(p, start(p).x - 10, start(p).y, ACT_PASS_BLOCK);
        } else if (kind == Run::Counter) {
            add(p, 0, hole_y - s * 6, ACT_BLOCK_AHEAD);  // the trap on the cut-back side
        } else {
            add(p, 0, hole_y, ACT_BLOCK_AHEAD);  // lead through the hole
        }
    }
    return d;
}

// Shapes that add_route draws relative to the player's start. Block is the one that makes him no
// receiver: pass_play leaves such a man out of the numbering.
enum class Route { Block, Slant, Curl, Out, Post, Go, Flat, Drag, Seam, Hook, Screen };

// A receiver's route from his start, breaking inside (toward the ball) or outside.
void add_route(Player& p, Route kind, int32_t side) {
    // Copied before any step is added, since add() may move the route's storage.
    const int32_t x0 = start(p).x;
    const int32_t y0 = start(p).y;
    // Inside means toward the ball's y. A man straight behind the ball has no inside, so the
    // called side decides: with side 1, in is -1 and out is 1, and a back at y 0 releases to the
    // right.
    const int32_t in = y0 > 0 ? -1 : y0 < 0 ? 1 : -side;
    const int32_t out = -in;
    switch (kind) {
        case Route::Block: add(p, std::min(x0, 30) - 10, y0, ACT_PASS_BLOCK); break;
        case Route::Slant:
            add(p, x0 - 30, y0, ACT_MOVE_TO_POINT);
            // From a start at (8, -170) the steps are (-22, -170) and then (-82, -100): 3 yards
            // straight, then across toward the ball.
            add(p, x0 - 90, y0 + in * 70, ACT_LOOK_FOR_BALL);
            break;
        case Route::Curl:
            add(p, x0 - 120, y0, ACT_MOVE_TO_POINT);
            // The last point is nearer the line than the one before, so he turns back 2 yards
            // toward the passer. From (8, -170) he runs to (-112, -170) and returns to (-92,
            // -155).
            add(p, x0 - 100, y0 + in * 15, ACT_LOOK_FOR_BALL);
            break;
        case Route::Out:
            add(p, x0 - 100, y0, ACT_MOVE_TO_POINT);
            add(p, x0 - 100, y0 + out * 80, ACT_LOOK_FOR_BALL);
            break;
        case Route::Post:
            add(p, x0 - 120, y0, ACT_MOVE_TO_POINT);
            add(p, x0 - 260, y0 + in * 100, ACT_LOOK_FOR_BALL);
            break;
        case Route::Go:
            add(p, x0 - 120, y0 + out * 10, ACT_MOVE_TO_POINT);
            add(p, x0 - 330, y0 + out * 10, ACT_LOOK_FOR_BALL);
            break;
        case Route::Flat:
            add(p, x0 - 10, y0 + out * 60, ACT_MOVE_TO_POINT);
            // The depth here is fixed and not counted from the start, so backs from any depth end
            // 3 yards past the line.
            add(p, -30, y0 + out * 140, ACT_LOOK_FOR_BALL);
            break;
        case Route::Drag:
            add(p, x0 - 50, y0, ACT_MOVE_TO_POINT);
            // Carries him across the ball: an end at (6, 42) runs to (-44, 42) and then to (-54,
            // -118).
            add(p, x0 - 60, y0 + in * 160, ACT_LOOK_FOR_BALL);
            break;
        case Route::Seam:
            add(p, x0 - 80, y0, ACT_MOVE_TO_POINT);
            add(p, x0 - 200, y0 + in * 10, ACT_LOOK_FOR_BALL);
            break;
        case Route::Hook:
            add(p, x0 - 70, y0, ACT_MOVE_TO_POINT);
            add(p, x0 - 60, y0 + in * 20, ACT_LOOK_FOR_BALL);
            break;
        case Route::Screen:
            add(p, x0 - 5, y0 + out * 40, ACT_MOVE_TO_POINT, SPEED_JOG);
            // He stays near his own depth behind the line and waits for the ball instead of
            // looking for it on the run. A halfback at (48, -22) goes out to (43, -62) and waits
            // at (43, -132).
            add(p, x0 - 5, y0 + out * 110, ACT_WAIT_FOR_BALL);
            break;
    }
}

// The concept decides both who runs what and the order in which receivers are numbered; the order
// of the loops in pass_play carries the second.
enum class Concept { QuickSlant, CurlFlat, SidelineOut, DeepPost, Screen, PlayAction };

// One pass: the quarterback drops (after a fake on play action), the line protects, the receivers
// run the concept's routes; the first three in the concept's order are marked 0, 1, 2.
PlayDoc pass_play(const FormationDef& f, Concept idea, int32_t side) {
    PlayDoc d;
    d.players = players_of(f);
    std::vector<Player>& ps = d.players;
    OffenceRoles r = offence_roles(ps);
    d.hike_target = r.qb;
    Player& qb = ps[size_t(r.qb)];
    const int32_t qx = start(qb).x;
    const int32_t qy = start(qb).y;
    std::vector<int32_t> order;  // receiver priority
    // Adds a route and, unless it is Block, puts the man next in the receiving order. Rearranging
    // these calls within a concept therefore changes who is marked 0, 1 and 2, even when the
    // routes stay the same.
    auto route = [&](int32_t i, Route k) {
        add_route(ps[size_t(i)], k, side);
        if (k != Route::Block) order.push_back(i);
    };
    // The deepest back, or -1 in a set without backs, which the concepts below test before using
    // him.
    const int32_t primary_back = r.backs.empty() ? -1 : r.backs[0];
    switch (idea) {
        case Concept::QuickSlant:
            for (int32_t i : r.wides) route(i, Route::Slant);
            for (int32_t i : r.ends) route(i, Route::Hook);
            // The deepest back stays in to protect and the others release to the flat.
            for (size_t b = 0; b < r.backs.size(); ++b) route(r.backs[b], b == 0 ? Route::Block : Route::Flat);
            break;
        case Concept::CurlFlat:
            // The first curl and the flat come before the remaining curls so that the back is
            // second in the order. In Pro Set the receiver at -170 is marked 0, the halfback 1 and
            // the receiver at 160 is 2; the tight end still runs his seam without a mark.
            if (!r.wides.empty()) route(r.wides[0], Route::Curl);
            if (primary_back >= 0) route(primary_back, Route::Flat);
            for (size_t w = 1; w < r.wides.size(); ++w) route(r.wides[w], Route::Curl);
            for (int32_t i : r.ends) route(i, Route::Seam);
            for (size_t b = 1; b < r.backs.size(); ++b) route(r.backs[b], Route::Block);
            break;
        case Concept::SidelineOut:
            for (int32_t i : r.wides) route(i, Route::Out);
            for (int32_t i : r.ends) route(i, Route::Seam);
            for (size_t b = 0; b < r.backs.size(); ++b) route(r.backs[b], b == 0 ? Route::Flat : Route::Block);
            break;
        case Concept::DeepPost:
            // The widest man runs the post and the rest go deep. The order is counted again for
            // each back below: in Double Wing the two ends make two receivers, so the fullback is
            // released as the third and both halfbacks block.
            for (size_t w = 0; w < r.wides.size(); ++w) route(r.wides[w], w == 0 ? Route::Post : Route::Go);
            for (int32_t i : r.ends) route(i, Route::Seam);
            // Backs protect, except that a set with fewer than three men downfield releases
            // backs into the flat as outlets until three receivers run.
            for (int32_t i : r.backs) route(i, order.size() < 3 ? Route::Flat : Route::Block);
            break;
        case Concept::Screen:
            // Called first so that the back is receiver 0, ahead of the men who run their routes
            // downfield.
            if (primary_back >= 0) route(primary_back, Route::Screen);
            for (int32_t i : r.ends) route(i, Route::Drag);
            for (int32_t i : r.wides) route(i, Route::Go);
            for (size_t b = 1; b < r.backs.size(); ++b) route(r.backs[b], Route::Block);
            break;
        case Concept::PlayAction:
            if (primary_back >= 0) {
                Player& b = ps[size_t(primary_back)];
                // Steps added directly rather than through route(), so the faking back gets no
                // receiver mark. From under centre at (18, 0) with side 1 he passes (30, 18) while
                // the passer fakes at (28, 8), about a yard apart.
                add(b, qx < 30 ? qx + 12 : qx - 4, qy + side * 18, ACT_FAKE_HANDOFF);
                add(b, 10, qy + side * 24, ACT_PASS_BLOCK);  // after the fake he protects
            }
            // The post is the first mark, the ends' drags come next, and the other wide men and
            // the backs fill what is left.
            if (!r.wides.empty()) route(r.wides[0], Route::Post);
            for (int32_t i : r.ends) route(i, Route::Drag);
            for (size_t w = 1; w < r.wides.size(); ++w) route(r.wides[w], Route::Curl);
            for (size_t b = 1; b < r.backs.size(); ++b) route(r.backs[b], Route::Flat);
            break;
    }
    // The passer: a fake on play action, then the drop; deeper for the long balls.
    if (idea == Concept::PlayAction) add(qb, qx < 30 ? qx + 10 : qx - 4, qy + side * 8, ACT_FAKE_HANDOFF, SPEED_JOG);
    // The depth is added to the passer's own spot: with 70, a man under centre at 18 drops to 88
    // and one in the Shotgun at 50 to 120.
    int32_t drop = idea == Concept::DeepPost || idea == Concept::PlayAction ? 70 : idea == Concept::Screen ? 60 : 40;
    add(qb, qx + drop, qy, ACT_DROP);
    for (int32_t i : r.line) {
        Player& p = ps[size_t(i)];
        add(p, 10, start(p).y, ACT_PASS_BLOCK);
    }
    // Marks at most three. Further receivers keep the value they started with, even though they
    // have routes.
    for (size_t k = 0; k < order.size() && k < 3; ++k) ps[size_t(order[k])].receiver = uint8_t(k);
    return d;
}

// Builds the six runs and then the six passes. The position in the result becomes the play number
// in the file name, and the playbooks list numbers 1 to 12, so this must return exactly twelve in
// a stable order.
std::vector<PlaySpec> offence_plays(const FormationDef& f) {
    // Balanced sets run both ways; the sideline sets run and throw toward the open field.
    const int32_t open = f.field_side;
    // A sideline set overrides the preferred direction with its open side, so all its runs and
    // throws go the same way.
    auto dir = [&](int32_t preferred) { return open != 0 ? open : preferred; };
    // Sideline sets get the bare stem, since direction is already given by the set. Off Tackle
    // takes the short suffixes because "Off Tackle Right" would be 16 characters, one over the
    // limit.
    auto named = [&](const char* stem, int32_t d, const char* right, const char* left) {
        return open != 0 ? std::string(stem) : std::string(stem) + (d > 0 ? right : left);
    };
    const std::vector<Player> ps = players_of(f);
    const OffenceRoles r = offence_roles(ps);
    // Uses the same second_carrier as run_play so that the title agrees with the man who gets the
    // ball. Single Wing has a second fullback and gets "Fullback Blast"; in Double Wing the second
    // man is a halfback, and the play is called "Power Right".
    const bool fullback_run = r.backs.size() > 1 && ps[size_t(second_carrier(ps, r))].type == PTYPE_FB;
    std::vector<PlaySpec> v;
    // The captured formation is expanded into new players on each call, so steps added for one
    // play cannot leak into the next.
    auto run = [&](std::string title, Run kind, int32_t hole, bool second, uint32_t cat) {
        PlaySpec s{std::move(title), PLAY_RUN, run_play(f, kind, hole, second)};
        s.doc.category = cat;
        v.push_back(std::move(s));
    };
    auto pass = [&](std::string title, Concept c, int32_t side, uint32_t cat) {
        PlaySpec s{std::move(title), PLAY_PASS, pass_play(f, c, side)};
        s.doc.category = cat;
        v.push_back(std::move(s));
    };
    int32_t d = dir(1);
    // The hole at 7 is midway between the centre at 0 and the guard at 14. The calls that follow
    // aim just outside the tackle at 30, wide of the line at 90, near the centre at 8, past the
    // guard at 18 and at the guard himself at 14.
    run(named("Dive", d, " Right", " Left"), Run::Dive, d * 7, false, OPG_NORMAL | OPG_SHORTYARDAGE | OPG_WASTETIME);
    d = dir(-1);
    run(named("Off Tackle", d, " Rt", " Lt"), Run::OffTackle, d * 30, false, OPG_NORMAL | OPG_WASTETIME);
    d = dir(1);
    run(named("Sweep", d, " Right", " Left"), Run::Sweep, d * 90, false, OPG_NORMAL | OPG_WASTETIME);
    d = dir(-1);
    run("Draw", Run::Draw, d * 8, false, OPG_LONGYARDAGE | OPG_NORMAL);
    d = dir(-1);
    run(named("Counter", d, " Right", " Left"), Run::Counter, d * 18, false, OPG_NORMAL | OPG_WASTETIME);
    d = dir(1);
    run(fullback_run ? std::string("Fullback Blast") : named("Power", d, " Right", " Left"), Run::Power, d * 14,
        r.backs.size() > 1, OPG_SHORTYARDAGE | OPG_WASTETIME);
    pass("Quick Slant", Concept::QuickSlant, dir(1), OPG_NORMAL | OPG_CONSERVETIME | OPG_SHORTYARDAGE);
    pass("Curl Flat", Concept::CurlFlat, dir(-1), OPG_NORMAL | OPG_LONGYARDAGE);
    pass("Sideline Out", Concept::SidelineOut, dir(1), OPG_CONSERVETIME | OPG_LONGYARDAGE);
    pass("Deep Post", Concept::DeepPost, dir(-1), OPG_LONGYARDAGE | OPG_CONSERVETIME);
    pass("Halfback Screen", Concept::Screen, dir(1), OPG_NORMAL | OPG_LONGYARDAGE);
    pass("Play Action", Concept::PlayAction, dir(-1), OPG_NORMAL | OPG_SHORTYARDAGE);
    return v;
}

// --- defence ------------------------------------------------------------------------------------

struct DefenceRoles {
    std::vector<int32_t> front;     // ends and tackles
    std::vector<int32_t> backers;   // linebackers, by y
    std::vector<int32_t> corners;   // by y
    std::vector<int32_t> safeties;  // deepest first
};

// The defence's counterpart of offence_roles: indices again, with the backers and corners ordered
// from -y to +y so that lanes can be dealt across the field. The front keeps its listing order.
DefenceRoles defence_roles(const std::vector<Player>& ps) {
    DefenceRoles r;
    for (int32_t i = 0; i < int32_t(ps.size()); ++i) {
        switch (ps[size_t(i)].type) {
            case PTYPE_DE:
            case PTYPE_DT: r.front.push_back(i); break;
            case PTYPE_LB: r.backers.push_back(i); break;
            case PTYPE_CB: r.corners.push_back(i); break;
            // Types without a case of their own count as safeties.
            default: r.safeties.push_back(i); break;
        }
    }
    auto by_y = [&](int32_t a, int32_t b) { return start(ps[size_t(a)]).y < start(ps[size_t(b)]).y; };
    std::stable_sort(r.backers.begin(), r.backers.end(), by_y);
    std::stable_sort(r.corners.begin(), r.corners.end(), by_y);
    // A defender's depth is a negative x, so the smaller value is the deeper man: -140 sorts
    // before -80.
    std::stable_sort(r.safeties.begin(), r.safeties.end(),
                     [&](int32_t a, int32_t b) { return start(ps[size_t(a)]).x < start(ps[size_t(b)]).x; });
    return r;
}

enum class Cover { Rush, StuntLeft, StuntRight, Drop, ZoneShort, ZoneFlat, ZoneDeep, Man, ManBack, Blitz, Fill };

// Only Drop and the zone kinds read lane_y; the other kinds ignore it, so callers pass 0 there or
// a value meant for other men in the same loop. Attack and zone points given here are provisional,
// since follow_placement_rules sets their final position; the action is what lasts.
void add_cover(Player& p, Cover kind, int32_t lane_y) {
    const int32_t x0 = start(p).x;
    const int32_t y0 = start(p).y;
    switch (kind) {
        case Cover::Rush: add(p, 20, y0, ACT_ATTACK_AHEAD); break;
        case Cover::StuntLeft: add(p, 20, y0 - 20, ACT_ATTACK_LEFT); break;
        case Cover::StuntRight: add(p, 20, y0 + 20, ACT_ATTACK_RIGHT); break;
        case Cover::Drop:
            // Backs off to 3 yards before taking up his zone. This is a plain move, so the
            // placement rules leave it where it is unless they match its action.
            add(p, -30, y0, ACT_DEF_MOVE_TO_POINT, SPEED_RUN);
            add(p, -70, lane_y, ACT_ZONE_SHORT);
            break;
        case Cover::ZoneShort: add(p, -80, lane_y, ACT_ZONE_SHORT); break;
        case Cover::ZoneFlat: add(p, -60, lane_y, ACT_ZONE_SHORT); break;
        case Cover::ZoneDeep: add(p, -220, lane_y, ACT_ZONE_LONG); break;
        case Cover::Man: add(p, x0, y0, ACT_DEFEND_WR); break;
        case Cover::ManBack: add(p, x0 - 10, y0, ACT_DEFEND_RB); break;
        // A short move toward the line comes first, and the blitz point is later put onto it. A
        // backer at -40 thus starts his blitz from -30.
        case Cover::Blitz:
            add(p, x0 + 10, y0, ACT_DEF_MOVE_TO_POINT, SPEED_RUN);
            add(p, 30, y0 / 2, ACT_BLITZ);
            break;
        case Cover::Fill: add(p, 10, y0, ACT_ATTACK_AHEAD); break;
    }
}

// Spreads n lanes evenly from -width to +width.
int32_t lane(size_t k, size_t n, int32_t width) {
    // A lone player takes the middle; this also keeps the division below from dividing by zero.
    if (n <= 1) return 0;
    // Multiplying before dividing keeps the rounding from adding up. Three men at width 110 get
    // -110, 0 and 110; four at width 100 get -100, -34, 33 and 100.
    return -width + int32_t(k) * (2 * width) / int32_t(n - 1);
}

// Each value is one way of dealing assignments to front, backers, corners and safeties.
// defence_plays pairs it with a title and categories.
enum class Scheme {
    Cover2,
    Cover3,
    ManUnder,
    ManFree,
    Prevent,
    RunStop,
    BackerBlitz,
    SafetyBlitz,
    ZoneBlitz,
    Stunt,
    AllOut,
    Quarters
};

// Every branch should give a player one assignment, since add_cover appends: a second call would
// leave the first one ahead of it in his route. Groups that a formation lacks are empty lists, and
// loops over them do nothing.
PlayDoc defence_play(const FormationDef& f, Scheme scheme) {
    PlayDoc d;
    d.players = players_of(f);
    std::vector<Player>& ps = d.players;
    DefenceRoles r = defence_roles(ps);
    // No defender takes the snap.
    d.hike_target = -1;
    // 60 units, or 6 yards, toward the open side, and 0 for balanced sets.
    const int32_t shift = f.field_side * 60;  // sideline sets cover the open field
    // Passes each man with his place in the group and the group's size, which lane() needs for
    // spreading them.
    auto each = [&](const std::vector<int32_t>& who, auto fn) {
        for (size_t k = 0; k < who.size(); ++k) fn(ps[size_t(who[k])], k, who.size());
    };
    auto front_rush = [&](Cover c) { each(r.front, [&](Player& p, size_t, size_t) { add_cover(p, c, 0); }); };
    auto backers_zone = [&]() {
        each(r.backers,
             [&](Player& p, size_t k, size_t n) { add_cover(p, Cover::ZoneShort, lane(k, n, 110) + shift); });
    };
    auto corners_man = [&]() { each(r.corners, [&](Player& p, size_t, size_t) { add_cover(p, Cover::Man, 0); }); };
    auto safeties_deep = [&]() {
        each(r.safeties,
             [&](Player& p, size_t k, size_t n) { add_cover(p, Cover::ZoneDeep, lane(k, n, 120) + shift); });
    };
    switch (scheme) {
        case Scheme::Cover2:
            front_rush(Cover::Rush);
            backers_zone();
            each(r.corners, [&](Player& p, size_t, size_t) { add_cover(p, Cover::ZoneFlat, start(p).y + shift / 2); });
            safeties_deep();
            break;
        case Scheme::Cover3: {
            front_rush(Cover::Rush);
            backers_zone();
            // A copy, so that adding the deepest safety leaves the corner list itself as it was.
            std::vector<int32_t> deep = r.corners;
            if (!r.safeties.empty()) deep.push_back(r.safeties[0]);
            each(deep, [&](Player& p, size_t k, size_t n) { add_cover(p, Cover::ZoneDeep, lane(k, n, 170) + shift); });
            for (size_t s = 1; s < r.safeties.size(); ++s)
                add_cover(ps[size_t(r.safeties[s])], Cover::ZoneShort, shift);
            break;
        }
        case Scheme::ManUnder:
            front_rush(Cover::Rush);
            each(r.backers, [&](Player& p, size_t, size_t) { add_cover(p, Cover::ManBack, 0); });
            corners_man();
            for (size_t s = 0; s < r.safeties.size(); ++s) {
                // The deepest safety stays behind everyone; the others join the man coverage.
                add_cover(ps[size_t(r.safeties[s])], s == 0 ? Cover::ZoneDeep : Cover::Man, shift);
            }
            break;
        case Scheme::ManFree:
            front_rush(Cover::Rush);
            each(r.backers, [&](Player& p, size_t k, size_t n) {
                // The backer furthest toward -y follows the back, and the rest take short zones.
                add_cover(p, k == 0 ? Cover::ManBack : Cover::ZoneShort, lane(k, n, 100) + shift);
            });
            corners_man();
            safeties_deep();
            break;
        case Scheme::Prevent:
            each(r.front, [&](Player& p, size_t k, size_t n) {
                // The two outer linemen drop if the front has more than three men, which leaves at
                // least two rushing. The three-man front of 3-4 Defense rushes as a whole. The
                // test by place relies on the ends being listed first and last.
                bool drop = n > 3 && (k == 0 || k + 1 == n);
                add_cover(p, drop ? Cover::Drop : Cover::Rush, start(p).y * 3 + shift);
            });
            each(r.backers,
                 [&](Player& p, size_t k, size_t n) { add_cover(p, Cover::ZoneShort, lane(k, n, 140) + shift); });
            {
                std::vector<int32_t> deep = r.corners;
                deep.insert(deep.end(), r.safeties.begin(), r.safeties.end());
                each(deep,
                     [&](Player& p, size_t k, size_t n) { add_cover(p, Cover::ZoneDeep, lane(k, n, 200) + shift); });
            }
            break;
        case Scheme::RunStop:
            front_rush(Cover::Rush);
            each(r.backers, [&](Player& p, size_t, size_t) { add_cover(p, Cover::Fill, 0); });
            corners_man();
            for (size_t s = 0; s < r.safeties.size(); ++s) {
                Player& p = ps[size_t(r.safeties[s])];
                // The deepest safety stays back against a pass while any other comes up against
                // the run.
                add_cover(p, s == 0 ? Cover::ZoneDeep : Cover::Fill, shift);
            }
            break;
        case Scheme::BackerBlitz:
            front_rush(Cover::Rush);
            each(r.backers, [&](Player& p, size_t k, size_t n) {
                // With three backers only the middle one comes, with four the inner two. With one
                // or two there is nobody to spare outside, so they all blitz.
                bool inside = n <= 2 || (k > 0 && k + 1 < n);
                add_cover(p, inside ? Cover::Blitz : Cover::ManBack, 0);
            });
            corners_man();
            safeties_deep();
            break;
        case Scheme::SafetyBlitz:
            front_rush(Cover::Rush);
            backers_zone();
            corners_man();
            for (size_t s = 0; s < r.safeties.size(); ++s) {
                add_cover(ps[size_t(r.safeties[s])],
                          s + 1 == r.safeties.size() && s > 0 ? Cover::Blitz : Cover::ZoneDeep, shift);
            }
            if (r.safeties.size() == 1 && !r.backers.empty()) {
                // A lone safety stays deep; a linebacker comes instead.
                Player& b = ps[size_t(r.backers.back())];
                // backers_zone has already given this man a zone. It is cut out, keeping the start
                // and end entries, so that the blitz becomes his whole route instead of following
                // the zone.
                b.route.erase(b.route.begin() + 1, b.route.end() - 1);
                add_cover(b, Cover::Blitz, 0);
            }
            break;
        case Scheme::ZoneBlitz:
            each(r.front, [&](Player& p, size_t k, size_t) {
                // One end drops out of the rush and, in the next step, the backer furthest toward
                // +y replaces him, so the number of rushers stays the size of the front.
                add_cover(p, k == 0 ? Cover::Drop : Cover::Rush, start(p).y - 40 + shift);
            });
            each(r.backers, [&](Player& p, size_t k, size_t n) {
                add_cover(p, k + 1 == n ? Cover::Blitz : Cover::ZoneShort, lane(k, n, 100) + shift);
            });
            each(r.corners, [&](Player& p, size_t, size_t) { add_cover(p, Cover::ZoneFlat, start(p).y + shift / 2); });
            safeties_deep();
            break;
        case Scheme::Stunt:
            // Alternates by place in the front: the first man goes right, the second left, the
            // third right and so on.
            each(r.front,
                 [&](Player& p, size_t k, size_t) { add_cover(p, k % 2 ? Cover::StuntLeft : Cover::StuntRight, 0); });
            backers_zone();
            corners_man();
            safeties_deep();
            break;
        case Scheme::AllOut:
            front_rush(Cover::Rush);
            each(r.backers, [&](Player& p, size_t, size_t) { add_cover(p, Cover::Blitz, 0); });
            corners_man();
            for (size_t s = 0; s < r.safeties.size(); ++s) {
                add_cover(ps[size_t(r.safeties[s])], s == 0 ? Cover::ZoneDeep : Cover::Blitz, shift);
            }
            break;
        case Scheme::Quarters: {
            front_rush(Cover::Rush);
            each(r.backers,
                 [&](Player& p, size_t k, size_t n) { add_cover(p, Cover::ZoneShort, lane(k, n, 120) + shift); });
            // All corners and safeties form a single deep group, as in Prevent; Quarters differs
            // from it in letting the whole front rush.
            std::vector<int32_t> deep = r.corners;
            deep.insert(deep.end(), r.safeties.begin(), r.safeties.end());
            each(deep, [&](Player& p, size_t k, size_t n) { add_cover(p, Cover::ZoneDeep, lane(k, n, 180) + shift); });
            break;
        }
    }
    return d;
}

// Every defence gets the same twelve calls in the same order, and only routes and categories
// depend on the set. The order gives the play numbers used in the file names and playbooks.
std::vector<PlaySpec> defence_plays(const FormationDef& f) {
    const bool goal_line = f.name.find("Goal Line") != std::string::npos;
    const uint32_t gl = goal_line ? DPG_GOALLINE : 0;
    struct Entry {
        const char* title;
        Scheme scheme;
        uint32_t category;
    } entries[12] = {
        {"Cover 2 Zone", Scheme::Cover2, DPG_SHORTPASS | DPG_MEDIUMPASS},
        {"Cover 3 Zone", Scheme::Cover3, DPG_MEDIUMPASS | DPG_LONGPASS},
        {"Man Under", Scheme::ManUnder, DPG_SHORTPASS | DPG_MEDIUMPASS},
        {"Man Free", Scheme::ManFree, DPG_MEDIUMPASS | DPG_RUN},
        {"Prevent", Scheme::Prevent, DPG_LONGPASS},
        {"Run Stop", Scheme::RunStop, DPG_RUN | DPG_GOALLINE},
        {"Backer Blitz", Scheme::BackerBlitz, DPG_RUN | DPG_SHORTPASS},
        {"Safety Blitz", Scheme::SafetyBlitz, DPG_SHORTPASS | DPG_MEDIUMPASS},
        {"Zone Blitz", Scheme::ZoneBlitz, DPG_MEDIUMPASS | DPG_RUN},
        {"Line Stunt", Scheme::Stunt, DPG_RUN | DPG_SHORTPASS},
        {"All Out Blitz", Scheme::AllOut, DPG_GOALLINE | DPG_SHORTPASS},
        {"Deep Quarters", Scheme::Quarters, DPG_LONGPASS | DPG_MEDIUMPASS},
    };
    std::vector<PlaySpec> v;
    for (const Entry& e : entries) {
        PlaySpec s{e.title, PLAY_DEFENSE, defence_play(f, e.scheme)};
        // In a goal-line set Prevent starts as long pass plus goal line and ends as run plus goal
        // line: the line below removes the long-pass bit and adds the run bit.
        uint32_t cat = e.category | gl;
        // A goal-line set answers runs first and the deep pass never.
        if (goal_line) cat = (cat & ~DPG_LONGPASS) | DPG_RUN;
        s.doc.category = cat;
        v.push_back(std::move(s));
    }
    return v;
}

// A sideline set is called with the ball more than 25 yards from the middle: its route points
// stay within 3 yards of the ball toward the near sideline.
constexpr int32_t SIDELINE_ROOM = 30;

// Applies to sideline sets only, so field_side must not be 0: zero would be handled like an open
// side toward -y. It limits y and leaves x alone.
void keep_off_the_sideline(PlayDoc& play, int32_t field_side) {
    for (Player& p : play.players) {
        // Skips the first entry, where the player lines up, and the last, the end marker.
        for (size_t j = 1; j + 1 < p.route.size(); ++j) {
            int32_t& y = p.route[j].y;
            // Limits one side only and leaves the open side free. In Left Sideline the tight end
            // at -56 would drag to y 104, and is stopped at 30.
            y = field_side > 0 ? std::max(y, -SIDELINE_ROOM) : std::min(y, SIDELINE_ROOM);
        }
    }
}

// The editor's placement rules, which it applies to every play it opens, so that a play opened
// and saved unchanged is written back byte for byte: block points (offence) and attack points
// (defence) sit on the point before them, and on defence the first zone point of each player
// taking a zone lies in the middle of one of equal bands across the field, the bands given out
// from the player starting furthest toward -y, with the ball in the middle of the field.
void follow_placement_rules(PlayDoc& play, int32_t side) {
    // Goes forward through the route, so the point before has already been settled: several
    // matching points in a row all collapse onto the last one that does not match.
    const auto on_previous = [&](bool (*applies)(int32_t)) {
        for (Player& p : play.players) {
            for (size_t j = 1; j < p.route.size(); ++j) {
                if (!applies(p.route[j].action)) continue;
                p.route[j].x = p.route[j - 1].x;
                p.route[j].y = p.route[j - 1].y;
            }
        }
    };
    if (side == FORM_OFFENSIVE) {
        on_previous([](int32_t a) {
            return a == ACT_BLOCK_AHEAD || a == ACT_BLOCK_LEFT || a == ACT_BLOCK_RIGHT || a == ACT_PASS_BLOCK;
        });
        // The offence has no zones to hand out.
        return;
    }
    // A range test on the action codes, so it depends on how the ACT_ values are ordered; a code
    // added between these two would be moved as well.
    on_previous([](int32_t a) { return a >= ACT_ATTACK_LEFT && a <= ACT_BLITZ; });
    // Short and long zones are dealt separately, each with its own count of men and its own fixed
    // depth of 10 or 22 yards.
    for (const auto& [action, x] : {std::pair{ACT_ZONE_SHORT, -100}, std::pair{ACT_ZONE_LONG, -220}}) {
        std::vector<std::pair<int32_t, size_t>> takers;  // start y, player
        for (size_t k = 0; k < play.players.size(); ++k) {
            for (const RouteEntry& e : play.players[k].route) {
                if (e.action == action) takers.push_back({play.players[k].route.front().y, k});
            }
        }
        // Men are ranked by where they line up, not by the lane their scheme gave them. Equal
        // starts keep the player order.
        std::stable_sort(takers.begin(), takers.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        const int32_t n = int32_t(takers.size());
        for (int32_t band = 0; band < n; ++band) {
            for (RouteEntry& e : play.players[takers[size_t(band)].second].route) {
                if (e.action != action) continue;
                e.x = x;
                // Integer arithmetic for the middle of band number band out of n. One taker gets
                // 0, two get -150 and 150, and three get -200, 0 and 200.
                e.y = (601 + 1202 * band) / (2 * n) - 300;
                break;
            }
        }
    }
}

// --- playbooks ----------------------------------------------------------------------------------

struct EraBook {
    std::vector<std::string> offence_core;   // always in the playbook, in these rows
    std::vector<std::string> offence_extra;  // the remaining rows rotate through these
    std::vector<std::string> defence_core;
    std::vector<std::string> defence_extra;
    bool sideline = false;  // era 0: the sideline sets sit in fixed rows
};

// Indexed by era number, so the order counts. In the three later books core and extras together
// must offer at least six names, or the rows read by write_plays would run past the end. The first
// book needs only four for its offence and three for its defence, because the sideline and
// goal-line sets fill its other rows.
std::vector<EraBook> era_books() {
    return {
        {{"Single Wing"},
         {"Double Wing", "Notre Dame Box", "Short Punt", "T Formation"},
         {},
         {"7 Diamond", "6-2 Defense", "6-3-2"},
         true},
        {{"T Formation", "Split T"},
         {"Wing T", "Single Wing", "Pro Set", "Double Wing", "Goal Line"},
         {"5-3 Defense", "6-2 Defense"},
         {"Umbrella", "5-4 Eagle", "4-3 Defense", "Goal Line Def"}},
        {{"Pro Set", "I Formation"},
         {"Power I", "Slot Right", "Wing T", "Goal Line", "Shotgun", "Single Back"},
         {"4-3 Defense", "Goal Line Def"},
         {"4-3 Over", "3-4 Defense", "Nickel", "5-3 Defense"}},
        {{"Pro Set", "I Formation", "Shotgun"},
         {"Single Back", "Goal Line", "Trips Right", "Twins Left", "Power I"},
         {"4-3 Defense", "Nickel", "Goal Line Def"},
         {"3-4 Defense", "Dime", "46 Defense", "4-3 Over"}},
    };
}

// Six names: the core ones, then extras from a team-dependent starting point.
std::vector<std::string> pick_six(const std::vector<std::string>& core, const std::vector<std::string>& extra,
                                  int32_t team) {
    // Can return fewer than six when the lists are short; each extra is used at most once. For the
    // second era's offence, team 3 takes T Formation and Split T, then extras 3, 4, 0 and 1:
    // Double Wing, Goal Line, Wing T and Single Wing.
    std::vector<std::string> out = core;
    for (size_t k = 0; out.size() < 6 && k < extra.size(); ++k) out.push_back(extra[(size_t(team) + k) % extra.size()]);
    return out;
}

// Teams are numbered straight through the eras, and each era ends just before the next bound.
// Numbers beyond the last bound count as the final era.
int32_t era_of_team(int32_t team) {
    for (int32_t e = 0; e < 4; ++e) {
        if (team < EraTeamBounds[e + 1]) return e;
    }
    return 3;
}

// Writes each formation with its twelve plays, then the teams' playbooks. The first failure ends
// the step with false, and files written before it remain.
bool write_plays(const kit::Context& ctx) {
    const std::vector<FormationDef> formations = all_formations();
    // The one link from set names to file numbers. An unknown name is a mistake in the tables
    // above, so it stops the program rather than putting a wrong number into a playbook.
    auto number_of = [&](const std::string& name) -> int32_t {
        for (size_t i = 0; i < formations.size(); ++i) {
            if (formations[i].name == name) return int32_t(i);
        }
        std::fprintf(stderr, "plays: no formation named %s\n", name.c_str());
        std::abort();
    };

    for (size_t n = 0; n < formations.size(); ++n) {
        const FormationDef& f = formations[n];
        char name[16];
        FormationDoc doc;
        doc.title = f.name;
        doc.players = players_of(f);
        // Play number 0 stands for the formation itself; its plays take 1 to 12 under the same
        // formation number.
        playfile_make_name(int32_t(n), f.side, 0, name);
        if (!ctx.write(kit::match_file(std::string("plays\\") + name), playfile::encode_formation_file(doc)))
            return false;
        std::vector<PlaySpec> plays = f.side == FORM_OFFENSIVE ? offence_plays(f) : defence_plays(f);
        for (PlaySpec& s : plays) {
            // The order matters: the sideline limit works on the points as the plays drew them,
            // and the placement rules then have the last word on block, attack and zone points.
            if (f.field_side != 0) keep_off_the_sideline(s.doc, f.field_side);
            follow_placement_rules(s.doc, f.side);
        }
        for (size_t k = 0; k < plays.size(); ++k) {
            PlaySpec& s = plays[k];
            // Checked before the play is written, and a title that is too long fails the step
            // instead of being cut.
            if (s.title.size() > 15 || f.name.size() > 15) {
                std::fprintf(stderr, "plays: title too long: %s / %s\n", f.name.c_str(), s.title.c_str());
                return false;
            }
            s.doc.title = s.title;
            playfile_make_name(int32_t(n), s.type, int32_t(k + 1), name);
            if (!ctx.write(kit::match_file(std::string("plays\\") + name),
                           playfile::encode_play_file(s.doc, s.type, false))) {
                return false;
            }
        }
    }

    const std::vector<EraBook> books = era_books();
    for (int32_t team = 0; team < EraTeamBounds[ERA_COUNT]; ++team) {
        const int32_t era = era_of_team(team);
        const EraBook& b = books[size_t(era)];
        // The team's number within its era, starting at 0. It drives the rotation of both the
        // extra formations and the play lists, so neighbouring teams differ.
        const int32_t local = team - EraTeamBounds[era];
        std::vector<std::string> off;
        std::vector<std::string> def;
        if (b.sideline) {
            // Rows 0-2 are what a computer call falls back on in the middle of the field; rows 3
            // and 4 of the offence and 4 and 5 of the defence are the sideline sets.
            std::vector<std::string> mid = pick_six(b.offence_core, b.offence_extra, local);
            // Team 1 of this era gets Single Wing, Notre Dame Box and Short Punt in the first
            // three rows, then the two sideline sets, and T Formation last.
            off = {mid[0], mid[1], mid[2], "Right Sideline", "Left Sideline", mid[3]};
            // No core here, so the three extras come back in rotated order and just fill rows 0 to
            // 2.
            std::vector<std::string> dm = pick_six({}, b.defence_extra, local);
            def = {dm[0], dm[1], dm[2], "Goal Line Def", "Lt Sideline Def", "Rt Sideline Def"};
        } else {
            off = pick_six(b.offence_core, b.offence_extra, local);
            def = pick_six(b.defence_core, b.defence_extra, local);
        }
        // Words 0-5 name the offence's formations and 6-11 the defence's. Then come twelve plays
        // per row, the offence's at 12-83 and the defence's at 84-155, and one last word at 156.
        uint16_t words[157] = {};
        for (int32_t r = 0; r < 6; ++r) {
            words[r] = uint16_t(number_of(off[size_t(r)]));
            words[6 + r] = uint16_t(number_of(def[size_t(r)]));
            // Rotates the numbers 1 to 12 by team and row, so each appears once in a row. For
            // local team 5 in row 2 the list starts at 8, reaches 12 at k = 4 and goes on with 1.
            for (int32_t k = 0; k < 12; ++k) {
                // Each team lists its twelve plays from its own starting point.
                uint16_t play = uint16_t(1 + (k + local + r) % 12);
                words[12 + 12 * r + k] = play;
                words[84 + 12 * r + k] = play;
            }
        }
        words[156] = uint16_t(team % 4);  // audible colour
        uint8_t bytes[314];
        // Writes the low byte first by hand, so the file does not depend on the byte order of the
        // machine that builds it; the 157 words fill the 314 bytes exactly.
        for (int i = 0; i < 157; ++i) {
            bytes[2 * i] = uint8_t(words[i] & 0xff);
            bytes[2 * i + 1] = uint8_t(words[i] >> 8);
        }
        if (!ctx.write(kit::match_file("plays\\" + std::to_string(team) + ".plb"), bytes, sizeof bytes)) return false;
    }
    return true;
}

KIT_STEP("plays", write_plays);

}  // namespace
