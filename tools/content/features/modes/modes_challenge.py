"""The challenge mode: ten stages of fixed enemy teams with three star conditions each, the star
milestones of the season, their condition texts and the veteran's season part way up."""
import make_content as mc

# id, enemies (hero-level factor), conditions (kind, value, text)
STAGES = [
    ("CH001", "CB01-0.8;CB02-0.8;CH01-0.8;CH02-0.8;CM01-0.8",
     [("FinishBattle", "", "Win the battle"), ("AllSurvive", "", "No hero falls"),
      ("BeforeTime", "60", "Win within 60 seconds")]),
    ("CH002", "EB03-0.9;EB04-0.9;CB01-0.9;CB02-0.9;EH03-0.9",
     [("FinishBattle", "", "Win the battle"), ("TotalChar", "4", "Win with 4 heroes or fewer"),
      ("AllSurvive", "", "No hero falls")]),
    ("CH003", "EM03-1;EM04-1;CM01-1;CM02-1;EI03-1",
     [("FinishBattle", "", "Win the battle"), ("HaveRace", "Human", "Bring a Human hero"),
      ("BeforeTime", "75", "Win within 75 seconds")]),
    ("CH004", "EI03-1.1;EI04-1.1;CI01-1.1;CI02-1.1;LI05-1",
     [("FinishBattle", "", "Win the battle"), ("OnlyRace", "Beast;Human", "Only Beast or only Human heroes"),
      ("LimitActiveSkillTime", "3", "Use active skills at most 3 times")]),
    ("CH005", "ET03-1.2;ET04-1.2;CT01-1.2;CT02-1.2;LT05-1.1",
     [("FinishBattle", "", "Win the battle"), ("HaveCharOR", "LH11;LH12", "Bring Aldric or Isolde"),
      ("AllSurvive", "", "No hero falls")]),
    ("CH006", "LB05-1.2;LB06-1.2;EB03-1.3;EB04-1.3;CB01-1.3",
     [("FinishBattle", "", "Win the battle"), ("TotalChar", "3", "Win with 3 heroes or fewer"),
      ("BeforeTime", "80", "Win within 80 seconds")]),
    ("CH007", "LM05-1.3;LM06-1.3;EM03-1.3;EM04-1.3;CM02-1.4",
     [("FinishBattle", "", "Win the battle"), ("HaveRace", "Machine;Immortal", "Bring a Machine and an Immortal hero"),
      ("AllSurvive", "", "No hero falls")]),
    ("CH008", "LI05-1.4;LI06-1.4;EI03-1.4;EI04-1.4;CI02-1.5",
     [("FinishBattle", "", "Win the battle"), ("HaveCharAND", "LH11;EH04", "Bring Aldric and Selene"),
      ("LimitActiveSkillTime", "2", "Use active skills at most twice")]),
    ("CH009", "LT05-1.5;LT06-1.5;ET03-1.5;ET04-1.5;LH12-1.4",
     [("FinishBattle", "", "Win the battle"), ("OnlyRace", "Transcended", "Only Transcended heroes"),
      ("BeforeTime", "90", "Win within 90 seconds")]),
    ("CH010", "LH11-1.6;LB05-1.6;LM05-1.6;LI05-1.6;LT05-1.6",
     [("FinishBattle", "", "Win the battle"), ("AllSurvive", "", "No hero falls"),
      ("TotalChar", "4", "Win with 4 heroes or fewer")]),
]
MILESTONES = [(3, (("CUR2", 100),)), (6, (("CUR1", 100000),)), (9, (("CUR8", 2),)),
              (15, (("CUR2", 300), ("CUR6", 2000))), (21, (("CUR8", 5),)),
              (30, (("CUR2", 800), ("CUR8", 10)))]
# Challenge battles are fought in a scenery of their own.
ENVIRONMENT = (-7, "canyon-1-1")
# The veteran's stars per stage: the first four played, the fifth open.
VETERAN_FLAGS = [7, 3, 1, 5, 0, 0, 0, 0, 0, 0]


def config(doc):
    doc["ChallengeDetailConfig"] = [
        mc.row(challengeID=i, difficulty=n + 1, enemies=e,
               condition1=c[0][0], value1=c[0][1], condition2=c[1][0], value2=c[1][1],
               condition3=c[2][0], value3=c[2][1])
        for n, (i, e, c) in enumerate(STAGES)]
    doc["ChallengeRewardConfig"] = [mc.row(starRequire=s, rewards=mc.items(*r))
                                    for s, r in MILESTONES]
    doc.setdefault("EnvironmentConfig", []).append(
        mc.row(area=ENVIRONMENT[0], environmentId=ENVIRONMENT[1]))


def texts(put):
    for i, _, conditions in STAGES:
        for n, (_, _, text) in enumerate(conditions, 1):
            put(f"STRING_CHALLENGE_DESCRIPTION_{i}_{n}", text)


def save(doc, veteran):
    if not veteran:
        return
    doc["challenge"] = {
        "timeStart": 1, "timeEnd": 1, "levelMain": 40, "rewardClaimed": [3],
        "formations": {},
        "stages": {str(n + 1): {"stageId": n + 1, "challengeId": i, "starFlags": f}
                   for n, ((i, _, _), f) in enumerate(zip(STAGES, VETERAN_FLAGS))},
    }
