// The .NET side of the record-file tests: reads the three files with BinaryFormatter and
// prints what it found, or writes them. The classes carry the members of the game's records,
// in the same order; the test builds this into an assembly of the game's library name.
//   mono NrbfPeer.exe read DIR     prints one line per file
//   mono NrbfPeer.exe write DIR    writes the three files with the values below
using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;

[Serializable]
public class DataVersion {
    public int major = 1;
    public int minor = 0;
}

[Serializable]
public class GameConfigurations {
    public float soundVolume = 1;
    public float musicVolume = 1;
}

[Serializable]
public class GameProgressData {
    public DateTime saveTime = DateTime.MinValue;
    public string lastCompetedLevel = "";
    public List<string> openedLevels = new List<string>();
}

public static class NrbfPeer {
    static T Read<T>(string file) {
        using (var stream = File.OpenRead(file)) return (T)new BinaryFormatter().Deserialize(stream);
    }

    static void Write(string file, object record) {
        using (var stream = File.Create(file)) new BinaryFormatter().Serialize(stream, record);
    }

    static string Number(float f) { return f.ToString("R", CultureInfo.InvariantCulture); }

    public static int Main(string[] args) {
        if (args.Length != 2) {
            Console.Error.WriteLine("usage: NrbfPeer read|write DIR");
            return 2;
        }
        string dir = args[1];
        if (args[0] == "read") {
            var version = Read<DataVersion>(Path.Combine(dir, "DataVersion.dat"));
            Console.WriteLine("DataVersion " + version.major + "." + version.minor);
            var configs = Read<GameConfigurations>(Path.Combine(dir, "GameConfigs.dat"));
            Console.WriteLine("GameConfigurations " + Number(configs.soundVolume) + " " + Number(configs.musicVolume));
            var progress = Read<GameProgressData>(Path.Combine(dir, "GameProgress.dat"));
            Console.WriteLine("GameProgressData " + progress.saveTime.Ticks + " " + progress.saveTime.Kind + " [" +
                              progress.lastCompetedLevel + "] " + string.Join(",", progress.openedLevels) +
                              " capacity " + progress.openedLevels.Capacity);
            return 0;
        }
        if (args[0] == "write") {
            Write(Path.Combine(dir, "DataVersion.dat"), new DataVersion { major = 3, minor = 7 });
            Write(Path.Combine(dir, "GameConfigs.dat"), new GameConfigurations { soundVolume = 0, musicVolume = 0.5f });
            var progress = new GameProgressData();
            progress.saveTime = new DateTime(2024, 5, 17, 10, 30, 15, DateTimeKind.Local);
            // The same text object twice: the file refers back to it instead of repeating it.
            string last = "Level2";
            progress.lastCompetedLevel = last;
            progress.openedLevels.Add("Level1");
            progress.openedLevels.Add(last);
            progress.openedLevels.Add("Level3 ü");
            Write(Path.Combine(dir, "GameProgress.dat"), progress);
            return 0;
        }
        Console.Error.WriteLine("unknown command " + args[0]);
        return 2;
    }
}
